// Line scanner over an mftext dump: header division, tempo changes and note-on lines of channels 10-12.
#include "music/NoteTrackReader.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "music/TempoChange.h"
#include "music/TickTime.h"

namespace {

constexpr int kGrowStep = 8192;   // records per allocation step
constexpr int kPieceChars = 4094; // most characters one read takes; longer lines come in pieces

// A keyword with its length, compared exactly at any position of a line.
struct Keyword {
    const char* text;
    size_t length;
};
template <size_t N>
constexpr Keyword keyword(const char (&text)[N]) { return {text, N - 1}; }

constexpr Keyword kHeader = keyword("Header");
constexpr Keyword kTime = keyword("Time=");
constexpr Keyword kDivision = keyword("division=");
constexpr Keyword kTempo = keyword("Tempo,");
constexpr Keyword kNoteOn = keyword("Note on,");
constexpr Keyword kMicroseconds = keyword("microseconds-per-MIDI-quarter-note=");
constexpr Keyword kChannel = keyword("chan=");
constexpr Keyword kPitch = keyword("pitch=");
constexpr Keyword kVolume = keyword("vol=");

bool startsWith(const char* at, const Keyword& word) {
    return std::strncmp(at, word.text, word.length) == 0;
}

// Reads a decimal integer (leading blanks, optional sign) at text into value, saturating at the
// int range; leaves value unchanged when no digit follows.
void readNumber(const char* text, int& value) {
    const char* p = text;
    while (*p == ' ' || *p == '\t') ++p;
    bool negative = false;
    if (*p == '+' || *p == '-') negative = *p++ == '-';
    if (*p < '0' || *p > '9') return;
    long long magnitude = 0;
    for (; *p >= '0' && *p <= '9'; ++p)
        if (magnitude <= INT_MAX) magnitude = magnitude * 10 + (*p - '0');
    if (negative) magnitude = -magnitude;
    if (magnitude > INT_MAX) magnitude = INT_MAX;
    if (magnitude < INT_MIN) magnitude = INT_MIN;
    value = int(magnitude);
}

// A growing array of records, enlarged by kGrowStep whenever an append fills it.
template <class Record>
struct RecordBuffer {
    Record* data = nullptr;
    int count = 0;
    int capacity = 0;
    const char* name = "";  // "tempobuf" or "notebuf", for the console lines

    bool allocate() {
        data = static_cast<Record*>(std::malloc(sizeof(Record) * kGrowStep));
        capacity = data ? kGrowStep : 0;
        return data != nullptr;
    }
    // Appends record; false when the array was full and could not be enlarged.
    bool append(const Record& record) {
        data[count++] = record;
        if (count < capacity) return true;
        std::printf("i> %s[%d] resize...\n", name, capacity);
        if (capacity > INT_MAX - kGrowStep) return false;
        Record* bigger =
            static_cast<Record*>(std::realloc(data, sizeof(Record) * size_t(capacity + kGrowStep)));
        if (!bigger) return false;
        data = bigger;
        capacity += kGrowStep;
        std::printf("i> new %s size: %d\n", name, capacity);
        return true;
    }
};

// Everything the scanner carries from line to line.
struct TrackReading {
    RecordBuffer<TempoChange> tempos;
    RecordBuffer<NoteEvent> notes;
    int division = 1;
    int tick = 0;
    int channel = 0;
    int pitch = 0;
    int volume = 0;
    int tempo = 500000;  // us per quarter; MIDI's default until a tempo line supplies one
};

// Scans one line (or piece of a long line). 0, or the growth failure code.
int scanLine(const char* line, TrackReading& r) {
    int state = 0;
    for (const char* at = line; *at != '\0'; ++at) {
        switch (state) {
        case 0:
            if (startsWith(at, kHeader)) {
                state = 1;
            } else if (startsWith(at, kTime)) {
                readNumber(at + kTime.length, r.tick);
                state = 2;
            }
            break;
        case 1:
            if (startsWith(at, kDivision)) {
                readNumber(at + kDivision.length, r.division);
                return 0;
            }
            break;
        case 2:
            if (startsWith(at, kTempo))
                state = 3;
            else if (startsWith(at, kNoteOn))
                state = 4;
            break;
        case 3:
            if (startsWith(at, kMicroseconds)) {
                readNumber(at + kMicroseconds.length, r.tempo);
                return r.tempos.append(TempoChange{r.tick, r.tempo}) ? 0 : kNoteTempoGrowFailed;
            }
            break;
        case 4:
            if (startsWith(at, kChannel)) {
                readNumber(at + kChannel.length, r.channel);
                if (r.channel < 10 || r.channel > 12) return 0;
            } else if (startsWith(at, kPitch)) {
                readNumber(at + kPitch.length, r.pitch);
            } else if (startsWith(at, kVolume)) {
                readNumber(at + kVolume.length, r.volume);
                const NoteEvent note{0.0, r.tick, r.channel, r.pitch, r.volume};
                return r.notes.append(note) ? 0 : kNoteNotesGrowFailed;
            }
            break;
        }
    }
    return 0;
}

}  // namespace

int readNoteTrack(const char* path, NoteEvent*& out) {
    TrackReading r;
    r.tempos.name = "tempobuf";
    r.notes.name = "notebuf";
    if (!r.tempos.allocate()) return kNoteTempoAllocFailed;
    if (!r.notes.allocate()) {
        std::free(r.tempos.data);
        return kNoteNotesAllocFailed;
    }
    std::FILE* file = path ? std::fopen(path, "r") : nullptr;
    if (!file) {
        std::free(r.tempos.data);
        std::free(r.notes.data);
        return kNoteFileOpenFailed;
    }

    char line[kPieceChars + 1];
    int code = 0;
    while (code == 0 && std::fgets(line, sizeof line, file))
        code = scanLine(line, r);
    std::fclose(file);
    if (code != 0) {
        std::free(r.tempos.data);
        std::free(r.notes.data);
        return code;
    }

    for (int i = 0; i < r.notes.count; ++i)
        r.notes.data[i].timeMs =
            ticksToMs(r.notes.data[i].tick, r.tempos.data, r.tempos.count, r.division);
    std::free(r.tempos.data);
    out = r.notes.data;
    return r.notes.count;
}
