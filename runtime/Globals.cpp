// Definitions of the process-wide demo state declared in Globals.h.
#include "runtime/Globals.h"

int windowWidth = 0;
int windowHeight = 0;

double sceneClock = 0.0;
double previousSceneClock = 0.0;
float scenePhase = 0.f;

std::string fpsText;

// As a static array, the table starts out filled with zeros.
float randomTable[kRandomTableSize];

int trainSoundCount = 201;

// These are atomic, so a flag written on one thread can be read on another without a data race.
std::atomic<bool> loaderStarted{false};
std::atomic<bool> loaderAudioDone{false};
std::atomic<bool> sceneLoaded[4] = {{false}, {false}, {false}, {false}};

std::atomic<int> loaderError{0};
std::string loaderErrorText;
