#pragma once
// What the command line says of itself: the usage, and the reference (the
// manual page and the Markdown reference) made from the commands' table and
// the hand-written page around it.

#include <QString>
#include <QStringList>

namespace vek::cli {

// vektool-cli --help.
QString usage();

// vektool-cli --reference=man|markdown|check [PAGE]; the exit code.
int printReference(const QStringList& arguments);

}  // namespace vek::cli
