// Every note of the road in the words the Log has always shown, in order and
// in red where it warns; a note added without words fails here.
#include <gtest/gtest.h>

#include <ostream>

#include "session/note.h"
#include "words/notes.h"

namespace vek::words {
// A line as a failed expectation shows it.
void PrintTo(const LogLine& line, std::ostream* os) { *os << (line.red ? "red: \"" : "\"") << line.text << '"'; }
}  // namespace vek::words

namespace {

using vek::session::Note;
using vek::words::LogLine;

TEST(LogNotes, EveryNoteReadsAsTheLogHasAlwaysShownIt) {
    const LogLine succeeded{"Atualização concluída com sucesso!"};
    const struct {
        Note note;
        std::vector<LogLine> lines;
    } table[] = {
        {Note::WrongDestination, {{"Destino inválido!"}}},
        {Note::UpToDate, {{"O Vek está atualizado!"}}},
        {Note::Discontinued,
         {{"Essa versão do vek está descontinuada, entre em contato com a Marovec para mais informações!", true}}},
        {Note::CopyReading, {{"Lendo uma cópia da configuração do Vek antes de alterá-lo..."}}},
        {Note::CopyUnanswered,
         {{"O Vek não respondeu à leitura da cópia da configuração: a operação segue sem a cópia.", true}}},
        {Note::Restarting, {{"Firmware enviado: o Vek está reiniciando com o novo firmware..."}}},
        // Back with the new firmware: a blank line before what follows.
        {Note::FirmwareTaken, {succeeded, {""}}},
        {Note::ReadDone, {{"Leitura da configuração interna concluída!"}}},
        {Note::InvalidConfiguration, {{"Configuração inválida!", true}}},
        {Note::PreparingNorvale, {{"Preparando configuração Norvale..."}}},
        {Note::PreparingDefaults, {{"Preparando configuração padrão..."}}},
        {Note::Written, {succeeded}},
        {Note::Verified, {succeeded, {"Configuração conferida: o Vek guardou exatamente o que foi gravado."}}},
        {Note::TransferStarting, {{"Iniciando atualização..."}}},
        {Note::SendingFirmware, {{"Atualizando firmware..."}}},
        {Note::SendingConfiguration, {{"Atualizando configuração..."}}},
        {Note::Reading, {{"Buscando configuração interna..."}}},
    };
    int worded = 0;
    for (const auto& row : table) {
        SCOPED_TRACE(static_cast<int>(row.note));
        EXPECT_EQ(vek::words::logLines(row.note), row.lines);
        ++worded;
    }
    // The version line carries the unit's version and identifier, word 3 first.
    vek::session::NoteValues announced;
    announced.unit.version = {4, 0, 2, 47};
    announced.unit.id = {0x11111111, 0x22222222, 0x0BADF00D};
    EXPECT_EQ(vek::words::logLines(Note::Announced, announced),
              (std::vector<LogLine>{{"Vek v4.0.2.47\r\nId: 0BADF00D 22222222 11111111"}}));
    ++worded;
    // Every note has its row: the table above covers the enumeration.
    EXPECT_EQ(worded, static_cast<int>(Note::Reading) + 1);
    for (int n = 0; n <= static_cast<int>(Note::Reading); ++n)
        EXPECT_FALSE(vek::words::logLines(static_cast<Note>(n)).empty()) << n;
}

TEST(LogNotes, TheTransfersNotesAreTheRoads) {
    using vek::transfer::Note;
    EXPECT_EQ(vek::session::noteOf(Note::Starting), vek::session::Note::TransferStarting);
    EXPECT_EQ(vek::session::noteOf(Note::SendingFirmware), vek::session::Note::SendingFirmware);
    EXPECT_EQ(vek::session::noteOf(Note::SendingConfiguration), vek::session::Note::SendingConfiguration);
    EXPECT_EQ(vek::session::noteOf(Note::Reading), vek::session::Note::Reading);
}

}  // namespace
