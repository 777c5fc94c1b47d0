// Labels: rendered once at start-up from the text table; the 2D overlay and the fps label.
#include "render/GlState.h"
#include "render/Labels.h"

#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cassert>
#include <cstdio>
#include <string>

#include "render/LabelCode.h"
#include "render/LabelManager.h"
#include "render/ScaledFrame.h"
#include "render/Textures.h"
#include "core/State.h"

namespace render {

LabelSet::~LabelSet() { delete manager; }

void buildLabels(LabelSet& labels, TTF_Font* mono, TTF_Font* sans,
                 const std::vector<std::string>& codes) {
    labels.manager = new lbl::LabelManager(windowWidth, windowHeight, labels.textures, labels.sizes,
                                           labels.rects);
    labels.manager->add(lbl::Label(12, 0.f, 0.f, 0.f));
    labels.fps.font = mono;

    render::activeUnit(kUnitOverlay);

    // Label 0: the title picture, always laid out at its nominal 1215 x 404. It is drawn at
    // windowWidth / 2048 of that (half at 1024 x 768): with its smaller levels, read trilinear
    // half a level sharper than the drawn size asks (a nearest lookup skipped three texels in
    // four and its letters' edges stepped).
    labels.textures[0] = loadPictureTexture("img/nimbrel.png", "title picture", true);
    if (labels.textures[0]) {
        glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_LOD_BIAS, -0.5f);
        glFinish();
        labels.sizes[0][0] = 1215;
        labels.sizes[0][1] = 404;
        labels.rects[0][0] = labels.rects[0][1] = 0.f;
        labels.rects[0][2] = labels.rects[0][3] = 1.f;
    }

    labels.count = codes.size() < kLabelCapacity ? static_cast<int>(codes.size()) : kLabelCapacity;
    for (int i = 1; i < labels.count; ++i) {
        const lbl::LabelCode code = lbl::decodeLabelCode(codes[i]);
        TTF_Font* font = code.sans ? sans : mono;
        SDL_Color colour = {code.r, code.g, code.b, 0};
        SDL_Surface* text = font ? TTF_RenderUTF8_Solid(font, code.text.c_str(), colour) : nullptr;
        if (!text) continue;  // an empty label: texture 0, size 0 x 0
        labels.sizes[i][0] = text->w;
        labels.sizes[i][1] = text->h;
        labels.textures[i] = textSurfaceToTexture(text, labels.rects[i]);
        glFinish();
        SDL_FreeSurface(text);
    }
    render::bindHere(GL_TEXTURE_2D, 0);  // the overlay unit holds no texture between passes
}

}  // namespace render

float overlayScale() {
    const float byWidth = windowWidth / 1024.f;
    const float byHeight = windowHeight / 768.f;
    return byWidth < byHeight ? byWidth : byHeight;
}

namespace {
render::DrawState stateUnderOverlay;  // what endOverlay goes back to
}  // namespace

void beginOverlay() {
    render::showScaledFrame();  // the 3D picture up to the window's size first: text stays sharp
    stateUnderOverlay = render::currentState();
    render::apply(render::DrawState().noDepthTest().blended().textured());
    render::activeUnit(kUnitOverlay);
    render::useProgram(0);  // the fixed pipeline's texturing: a scene's program would shade it
    SDL_Surface* screen = SDL_GetVideoSurface();
    const int w = screen ? screen->w : windowWidth;
    const int h = screen ? screen->h : windowHeight;
    glViewport(0, 0, w, h);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(0, w, h, 0, 0, 1);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
}

void endOverlay() {
    render::bind(kUnitOverlay, GL_TEXTURE_2D, 0);  // the overlay unit holds no texture between passes
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    render::apply(stateUnderOverlay);
}

namespace {

// The label's quad: its texture rectangle on a w x h pixel strip from (x0, y0).
void drawStrip(int x0, int y0, int w, int h, const float rect[4]) {
    glBegin(GL_TRIANGLE_STRIP);
    glTexCoord2f(rect[0], rect[1]);
    glVertex2i(x0, y0);
    glTexCoord2f(rect[2], rect[1]);
    glVertex2i(x0 + w, y0);
    glTexCoord2f(rect[0], rect[3]);
    glVertex2i(x0, y0 + h);
    glTexCoord2f(rect[2], rect[3]);
    glVertex2i(x0 + w, y0 + h);
    glEnd();
}

void drawLabelFiltered(const render::LabelSet& labels, int label, GLint filter) {
    assert(label >= 0 && label < labels.count && "a label number outside the label table");
    if (label < 0 || label >= labels.count) return;
    render::bindHere(GL_TEXTURE_2D, labels.textures[label]);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    // The title picture has its smaller levels: minified, it reads them.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, label == 0 ? GL_LINEAR_MIPMAP_LINEAR : filter);
    drawStrip(0, 0, labels.sizes[label][0], labels.sizes[label][1], labels.rects[label]);
}

}  // namespace

namespace render {

void drawLabel(const LabelSet& labels, int label) { drawLabelFiltered(labels, label, GL_NEAREST); }
void drawLabelSmooth(const LabelSet& labels, int label) { drawLabelFiltered(labels, label, GL_LINEAR); }

void drawFpsLabel(LabelSet& labels) {
    const render::Pass pass("frames-per-second label");
    // The text changes once a second; its texture is rendered again only then, not every frame.
    LabelSet::FpsLabel& fps = labels.fps;
    if (fps.text.empty() || !fps.font) return;
    render::activeUnit(kUnitOverlay);
    if (fps.texture == 0 || fps.text != fps.shown) {
        SDL_Color gold = {255, 200, 0, 0};
        SDL_Surface* text = TTF_RenderText_Solid(fps.font, fps.text.c_str(), gold);
        if (!text) return;
        render::deleteTexture(fps.texture);
        fps.texture = textSurfaceToTexture(text, fps.rect);
        fps.width = text->w;
        fps.height = text->h;
        SDL_FreeSurface(text);
        fps.shown = fps.text;
    }
    beginOverlay();
    render::bindHere(GL_TEXTURE_2D, fps.texture);
    const float unit = overlayScale();  // the label's own size at 1024 x 768
    const GLint filter = unit == 1.f ? GL_NEAREST : GL_LINEAR;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    const int sw = static_cast<int>(fps.width * unit + 0.5f);
    const int sh = static_cast<int>(fps.height * unit + 0.5f);
    drawStrip(windowWidth - sw, 0, sw, sh, fps.rect);
    endOverlay();
}

}  // namespace render
