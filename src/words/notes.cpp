#include "words/notes.h"

#include "words/notes_texts.h"

namespace vek::words {

namespace {

struct Row {
    session::Note note;
    vek::Text text;
    bool red = false;
};

// One line per note, but for the two below.
constexpr Row kRows[] = {
    {session::Note::WrongDestination, texts::kWrongDestination},
    {session::Note::UpToDate, texts::kUpToDate},
    {session::Note::Discontinued, texts::kDiscontinued, true},
    {session::Note::CopyReading, texts::kCopyReading},
    {session::Note::CopyUnanswered, texts::kCopyUnanswered, true},
    {session::Note::Restarting, texts::kRestarting},
    {session::Note::ReadDone, texts::kReadDone},
    {session::Note::InvalidConfiguration, texts::kInvalidConfigurationRead, true},
    {session::Note::PreparingNorvale, texts::kPreparingNorvale},
    {session::Note::PreparingDefaults, texts::kPreparingDefaults},
    {session::Note::Written, texts::kSucceeded},
    {session::Note::TransferStarting, texts::kTransferStarting},
    {session::Note::SendingFirmware, texts::kSendingFirmware},
    {session::Note::SendingConfiguration, texts::kSendingConfiguration},
    {session::Note::Reading, texts::kReading},
};

}  // namespace

std::vector<LogLine> logLines(session::Note note, const session::NoteValues& values) {
    using session::Note;
    // The version line is the unit's own and reads the same in every language.
    if (note == Note::Announced) return {{protocol::versionLine(values.unit)}};
    // Back with its new firmware: the success, then a blank line before what
    // the unit does next.
    if (note == Note::FirmwareTaken) return {{texts::kSucceeded}, {}};
    if (note == Note::Verified) return {{texts::kSucceeded}, {texts::kVerified}};
    for (const Row& row : kRows)
        if (row.note == note) return {{row.text, row.red}};
    return {};
}

}  // namespace vek::words
