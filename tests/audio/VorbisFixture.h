// Test helper: small OGG Vorbis files made with libvorbisenc, and files cut or spoiled from them.
#pragma once
#include <string>
#include <vector>

// A file of this name in the test process's own temporary folder (removed when the tests end).
std::string fixturePath(const std::string& name);

// Encodes frames of sines at half scale into an OGG Vorbis file at path, channel c at hz × (c + 1)
// so that the channels can be told apart; false when the encoder refuses the format.
bool writeSineVorbis(const std::string& path, int channels, long rate, long frames, double hz);

// The file's bytes, and a file written from bytes.
std::vector<char> readBytes(const std::string& path);
void writeBytes(const std::string& path, const std::vector<char>& bytes);
