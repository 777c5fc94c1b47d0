// GL error and GL state checks of the check mode (NIMBREL_GL_CHECK=1).
#include "render/GlCheck.h"

#include <GL/glew.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>

#include "core/Console.h"

namespace render {

namespace {

// Texture units the demo uses (render/TextureUnits.h).
constexpr int kCheckedUnits = 8;

// Warns text once per run.
void warnOnce(const std::string& text) {
    // One set kept for the whole run; insert reports whether the text is new, so a repeated line
    // stays silent.
    static std::set<std::string> said;
    if (said.insert(text).second) core::warn("%s", text.c_str());
}

const char* errorName(GLenum error) {
    switch (error) {
    case GL_INVALID_ENUM: return "GL_INVALID_ENUM";
    case GL_INVALID_VALUE: return "GL_INVALID_VALUE";
    case GL_INVALID_OPERATION: return "GL_INVALID_OPERATION";
    case GL_STACK_OVERFLOW: return "GL_STACK_OVERFLOW";
    case GL_STACK_UNDERFLOW: return "GL_STACK_UNDERFLOW";
    case GL_OUT_OF_MEMORY: return "GL_OUT_OF_MEMORY";
    case GL_INVALID_FRAMEBUFFER_OPERATION_EXT: return "GL_INVALID_FRAMEBUFFER_OPERATION";
    default: return "unknown";
    }
}

// At least four hex digits, so 513 shows as 0x0201.
std::string hex(GLint value) {
    char text[16];
    snprintf(text, sizeof text, "0x%04X", static_cast<unsigned>(value));
    return text;
}

std::string integers(const GLint* values, int count) {
    std::string text;
    // Joined by commas with no spaces: {0,0,640,480} gives "0,0,640,480".
    for (int i = 0; i < count; ++i) text += (i ? "," : "") + std::to_string(values[i]);
    return text;
}

// Starts at 0, so a query that GL rejects without writing gives 0.
GLint integer(GLenum name) {
    GLint value = 0;
    glGetIntegerv(name, &value);
    return value;
}

void addEnable(GlState& state, const char* name, GLenum cap) {
    state.emplace_back(name, glIsEnabled(cap) ? "on" : "off");
}

// Frame moves so far, and the framebuffer and viewport of the last.
unsigned frameMoves = 0;
// Written by noteFrameMoved and read by CheckedPass's destructor, which puts them in place of the
// framebuffer and viewport a pass found.
std::string movedFramebuffer, movedViewport;

}  // namespace

// Records nothing outside check mode, where no pass captures state. The viewport is copied into
// GLint so that it formats like the captured viewport entry and compares equal to it.
void noteFrameMoved(int framebuffer, const int viewport[4]) {
    if (!glChecking()) return;
    ++frameMoves;
    movedFramebuffer = std::to_string(framebuffer);
    const GLint v[4] = {viewport[0], viewport[1], viewport[2], viewport[3]};
    movedViewport = integers(v, 4);
}

bool glChecking() {
    static const bool on = [] {
        const char* value = std::getenv("NIMBREL_GL_CHECK");
        return value && *value && std::strcmp(value, "0") != 0;
    }();
    return on;
}

// Entries come in a fixed order because describeStateChanges compares two captures by position.
// Any new entry must appear in the same place in every capture.
GlState captureGlState() {
    GlState s;
    static const struct {
        const char* name;
        GLenum cap;
    } enables[] = {
        {"GL_DEPTH_TEST", GL_DEPTH_TEST},   {"GL_BLEND", GL_BLEND},
        {"GL_CULL_FACE", GL_CULL_FACE},     {"GL_LIGHTING", GL_LIGHTING},
        {"GL_LIGHT0", GL_LIGHT0},           {"GL_ALPHA_TEST", GL_ALPHA_TEST},
        {"GL_STENCIL_TEST", GL_STENCIL_TEST}, {"GL_SCISSOR_TEST", GL_SCISSOR_TEST},
        {"GL_FOG", GL_FOG},                 {"GL_NORMALIZE", GL_NORMALIZE},
        {"GL_COLOR_MATERIAL", GL_COLOR_MATERIAL},
        {"GL_POLYGON_OFFSET_FILL", GL_POLYGON_OFFSET_FILL},
    };
    for (const auto& e : enables) addEnable(s, e.name, e.cap);
    s.emplace_back("blend function", hex(integer(GL_BLEND_SRC)) + "," + hex(integer(GL_BLEND_DST)));
    s.emplace_back("depth function", hex(integer(GL_DEPTH_FUNC)));
    s.emplace_back("depth mask", integer(GL_DEPTH_WRITEMASK) ? "on" : "off");
    GLboolean colourMask[4] = {GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE};
    glGetBooleanv(GL_COLOR_WRITEMASK, colourMask);
    // Widened to GLint so that integers() can format it.
    const GLint mask[4] = {colourMask[0], colourMask[1], colourMask[2], colourMask[3]};
    s.emplace_back("colour mask", integers(mask, 4));
    s.emplace_back("cull face", hex(integer(GL_CULL_FACE_MODE)));
    s.emplace_back("front face", hex(integer(GL_FRONT_FACE)));
    const GLint active = integer(GL_ACTIVE_TEXTURE);
    s.emplace_back("active texture unit", std::to_string(active - GL_TEXTURE0));
    // Enables are read only on units below the fixed-function count, while bindings are read on
    // all eight.
    const GLint fixedUnits = integer(GL_MAX_TEXTURE_UNITS);
    for (int unit = 0; unit < kCheckedUnits; ++unit) {
        // Switching units here moves GL's active unit away from the state cache's, so it is put
        // back after the loop.
        glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
        const std::string u = "unit " + std::to_string(unit) + " ";
        s.emplace_back(u + "2D texture", std::to_string(integer(GL_TEXTURE_BINDING_2D)));
        s.emplace_back(u + "cube map", std::to_string(integer(GL_TEXTURE_BINDING_CUBE_MAP)));
        if (unit < fixedUnits) {
            addEnable(s, (u + "GL_TEXTURE_2D").c_str(), GL_TEXTURE_2D);
            addEnable(s, (u + "GL_TEXTURE_CUBE_MAP").c_str(), GL_TEXTURE_CUBE_MAP);
        }
    }
    glActiveTexture(static_cast<GLenum>(active));
    s.emplace_back("program", std::to_string(integer(GL_CURRENT_PROGRAM)));
    GLfloat colour[4] = {0.f, 0.f, 0.f, 0.f};
    glGetFloatv(GL_CURRENT_COLOR, colour);
    char colourText[64];
    snprintf(colourText, sizeof colourText, "%.3f,%.3f,%.3f,%.3f", colour[0], colour[1], colour[2],
             colour[3]);
    s.emplace_back("current colour", colourText);
    // This entry exists only with the extension, so captures within one run keep the same length.
    if (GLEW_EXT_framebuffer_object)
        s.emplace_back("framebuffer", std::to_string(integer(GL_FRAMEBUFFER_BINDING_EXT)));
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    s.emplace_back("viewport", integers(viewport, 4));
    s.emplace_back("matrix mode", hex(integer(GL_MATRIX_MODE)));
    s.emplace_back("modelview stack depth", std::to_string(integer(GL_MODELVIEW_STACK_DEPTH)));
    s.emplace_back("projection stack depth", std::to_string(integer(GL_PROJECTION_STACK_DEPTH)));
    s.emplace_back("texture stack depth", std::to_string(integer(GL_TEXTURE_STACK_DEPTH)));
    s.emplace_back("attribute stack depth", std::to_string(integer(GL_ATTRIB_STACK_DEPTH)));
    return s;
}

// Pairs are compared by index, not by name. A length mismatch appends "entries differ" after any
// changed values. For example, depth mask on then off gives "depth mask on -> off".
std::string describeStateChanges(const GlState& before, const GlState& after) {
    std::string text;
    for (size_t i = 0; i < before.size() && i < after.size(); ++i) {
        if (before[i].second == after[i].second) continue;
        text += (text.empty() ? "" : "; ") + before[i].first + " " + before[i].second + " -> " +
                after[i].second;
    }
    if (before.size() != after.size()) text += (text.empty() ? "" : "; ") + std::string("entries differ");
    return text;
}

void checkGlErrors(const char* where) {
    if (!glChecking()) return;
    // A lost context keeps answering: stop after a handful.
    for (int i = 0; i < 16; ++i) {
        const GLenum error = glGetError();
        if (error == GL_NO_ERROR) break;
        // Goes through warnOnce, so the same error after the same where is shown once per run.
        warnOnce(std::string("GL error ") + errorName(error) + " after " + where);
    }
}

// Errors already pending are reported as coming before this pass rather than from it. Only then
// are the state and the count of frame moves taken.
CheckedPass::CheckedPass(const char* name) : name_(name) {
    if (!glChecking()) return;
    checkGlErrors((std::string("what came before ") + name).c_str());
    before_ = captureGlState();
    moves_ = frameMoves;
}

CheckedPass::~CheckedPass() {
    if (!glChecking()) return;
    checkGlErrors(name_);
    // If the frame moved while this pass was open, the pass must end on the framebuffer and
    // viewport recorded at the move. Those replace the found values before the comparison.
    if (moves_ != frameMoves) {
        for (auto& entry : before_) {
            if (entry.first == "framebuffer") entry.second = movedFramebuffer;
            if (entry.first == "viewport") entry.second = movedViewport;
        }
    }
    const std::string changes = describeStateChanges(before_, captureGlState());
    if (!changes.empty()) warnOnce(std::string(name_) + " left the GL state changed: " + changes);
}

}  // namespace render
