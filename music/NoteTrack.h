// The note track in one include: records, reader, tick conversion and window query.
#pragma once
#include "music/NoteEvent.h"
#include "music/NoteQuery.h"
#include "music/NoteTrackReader.h"
#include "music/TempoChange.h"
#include "music/TickTime.h"
