// Scene: the protocol by which the runtime drives each scene through its life.
#pragma once
#include <string>

namespace core { class Sound; }
namespace render { struct LabelSet; }

namespace scn {

class Scene {
public:
    virtual ~Scene() {}
    // Loader thread: music, sounds, notes, choreographies. 0 or a scene code; may fill message.
    virtual int load(std::string& message) = 0;
    // Main thread during start-up: textures, display lists, models. 0 or a code.
    virtual int initGL() = 0;
    // Main thread, each time the scene becomes current (scene clock already at its entry value).
    virtual void start() = 0;
    // Main thread, once per step of the scene clock from previous to now (ms): logic,
    // choreography queries and sound. Makes no GL call.
    virtual void update(double previous, double now) = 0;
    // Main thread: the frame for the state the last update left, GL only. Calling update several
    // times and then draw once gives the picture of the last update.
    virtual void draw() = 0;
    // Whether draw() draws a 3D picture; a scene of overlay text alone (the credits) needs no
    // frame target, scaled or multisampled.
    virtual bool drawsPicture() const { return true; }
    // Main thread, when the timeline or a key leaves the scene (not at the demo's end).
    virtual void stop() = 0;
    // Main thread, when a looping demo begins again: forgets what the scene keeps from one start
    // to the next, so the next run looks like the first.
    virtual void rewind() {}

    std::string name;              // class name, e.g. "TunnelScene"
    core::Sound* sound = nullptr;  // set by the start-up for the scenes with sound; not owned
    render::LabelSet* labels = nullptr;  // the labels it draws, set by the start-up; not owned

protected:
    // The frames-per-second label over the frame (render::drawFpsLabel of labels); every
    // scene's draw ends with it.
    void drawFpsLabel() const;
};

}  // namespace scn
