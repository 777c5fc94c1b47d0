// Test helper: writes a small dump file into the test temp folder and reads it back as notes.
#pragma once
#include <cstdio>
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "music/NoteTrackReader.h"

// A dump file in the temp folder, removed when the fixture ends; owns the note array read.
class TrackFile {
public:
    explicit TrackFile(const std::string& text) {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        path_ = ::testing::TempDir() + "nim_music_" + info->test_suite_name() + "_" + info->name() +
                "_" + std::to_string(serial_++) + ".txt";
        std::FILE* f = std::fopen(path_.c_str(), "w");
        EXPECT_NE(f, nullptr) << path_;
        if (f) {
            std::fputs(text.c_str(), f);
            std::fclose(f);
        }
    }
    ~TrackFile() {
        std::free(notes);
        std::remove(path_.c_str());
    }
    TrackFile(const TrackFile&) = delete;
    TrackFile& operator=(const TrackFile&) = delete;

    // Reads the file; returns the reader's result and keeps the array in notes.
    int read() { return readNoteTrack(path_, notes); }
    const std::string& path() const { return path_; }

    NoteEvent* notes = nullptr;

private:
    std::string path_;
    static inline int serial_ = 0;
};
