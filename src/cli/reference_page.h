#pragma once
// What the command line says of itself: the usage, and the reference (the
// manual page and the Markdown reference) made from the commands' table and
// the hand-written page around it.

#include <QString>
#include <QStringList>

namespace vek::cli {

struct CommandSpec;

// vektool-cli --help.
QString usage();
// "Uso: vektool-cli flash --port P [--force] ...", the usage cut to one command.
QString usage(const CommandSpec& command);

// vektool-cli --reference=man|markdown|check [PAGE]; the exit code. With no
// PAGE, the program's own page in the chosen language.
int printReference(const QStringList& arguments);

}  // namespace vek::cli
