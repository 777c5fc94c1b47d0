// LabelManager: the window size and projection the overlay works with, and registered labels.
#pragma once
#include <vector>

namespace lbl {

// One registered label: its number and where it sits.
struct Label {
    virtual ~Label() {}
    Label(int index, float x, float y, float z) : index(index), x(x), y(y), z(z) {}
    int index;
    float x, y, z;
};

class LabelManager {
public:
    LabelManager(int width, int height, unsigned (&textures)[64], int (&sizes)[64][2],
                 float (&rects)[64][4]);
    virtual ~LabelManager() {}

    void setSize(int w, int h) { width = w; height = h; }
    void setProjection(const float m[16]);
    void add(const Label& label) { labels.push_back(label); }

    int width, height;
    float projection[16] = {0};  // zero until the first resize after creation
    unsigned (&textures)[64];
    int (&sizes)[64][2];
    float (&rects)[64][4];
    std::vector<Label> labels;
};

}  // namespace lbl
