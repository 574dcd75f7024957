#pragma once
// What the road has to say to whoever keeps the Log, as it happens: a note
// and its values, never a sentence. The window words each note (words/notes.h)
// in the chosen language; a view with no Log lets them pass.

#include "protocol/identification.h"
#include "transfer/port.h"

namespace vek::session {

enum class Note {
    // A frame addressed to someone other than the tool.
    WrongDestination,
    // A unit announced itself (its version and identifier).
    Announced,
    UpToDate,
    // A discontinued type: warned about, the road goes on.
    Discontinued,
    // The copy of what the unit holds is read before a change, or the unit
    // did not answer that read and the road goes on without it.
    CopyReading,
    CopyUnanswered,
    // New firmware went in and the unit restarts; it came back with it.
    Restarting,
    FirmwareTaken,
    ReadDone,
    InvalidConfiguration,
    // An invalid configuration is replaced by a preset.
    PreparingNorvale,
    PreparingDefaults,
    // A configuration write ended: not read back, or read back equal.
    Written,
    Verified,
    // The paced operations' own (transfer::Note).
    TransferStarting,
    SendingFirmware,
    SendingConfiguration,
    Reading,
};

// The values a note carries.
struct NoteValues {
    protocol::Identification unit{};  // Announced: who
};

// The paced operations' notes among the road's.
constexpr Note noteOf(transfer::Note note) {
    switch (note) {
        case transfer::Note::Starting: return Note::TransferStarting;
        case transfer::Note::SendingFirmware: return Note::SendingFirmware;
        case transfer::Note::SendingConfiguration: return Note::SendingConfiguration;
        case transfer::Note::Reading: break;
    }
    return Note::Reading;
}

}  // namespace vek::session
