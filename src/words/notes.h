#pragma once
// The road's notes as the Log shows them: the lines, in order, and which are
// red. Plain C++ like the core, so the core's own tests read their Log as
// the window does; the texts come out in the language installed for them.

#include <string>
#include <vector>

#include "session/note.h"

namespace vek::words {

struct LogLine {
    std::string text;
    bool red = false;

    friend bool operator==(const LogLine&, const LogLine&) = default;
};

std::vector<LogLine> logLines(session::Note note, const session::NoteValues& values = {});

}  // namespace vek::words
