// TextureUnits: which texture unit holds what, for every scene (units 0..7 of OpenGL 2.0).
#pragma once
enum TextureUnit : int {
    kUnitOverlay = 0,           // labels, the moon's quad and everything drawn by the fixed pipeline
    kUnitLightMap = 1,          // pond: the lights' discs copied from the window
    kUnitRockRelief = 1,        // tunnel: the rock picture, mipmapped, read as its relief
    kUnitShadowMap = 2,         // tunnel and pond: depth seen from the torch or the moon's light
    kUnitRock = 3,              // tunnel: the rock picture
    kUnitMoon = 3,              // pond: the moon picture (bound on unit 0 while drawn)
    kUnitMetalCube = 4,         // tunnel: the carts' sheen
    kUnitSnowCube = 4,          // pond: the water's environment
    kUnitPointyMetalCube = 5,   // tunnel: the riveted plates
    kUnitFace = 5,              // pond: the singing face
    kUnitTimberGrain = 6,       // tunnel: the timber's wood, baked into a cube map
    kUnitCartWear = 7,          // tunnel: the carts' rust, tiled over them from three sides
    kUnitRockBroad = 7,         // tunnel: the rock's broad relief (the walls' pass; the carts' has the wear)
    kUnitGlow = 7,              // every scene: the glow's quarter-size picture while it is blurred
};
