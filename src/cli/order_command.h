#pragma once
// Production orders on the command line: released once (`order new`), checked
// against the files at hand (`order check`). The file it writes is never
// rewritten by the tool: a change is a new order.

#include <QString>

namespace vek::cli {

struct NewOrderArgs {
    QString id;
    QString quantity;     // as typed: checked here
    QString file;         // the configuration file (beside the output), or
    QString preset;       // a preset's name
    QString retestLimit;  // empty: the default
    QString releasedBy;   // empty: the login name
    QString output;
    bool json = false;
    bool quiet = false;
};

int newOrder(const NewOrderArgs& args);

struct CheckOrderArgs {
    QString order;  // the order file
    QString file;   // another copy of its configuration to check instead of the one beside it
    bool json = false;
    bool quiet = false;
};

// 0 when the files at hand are the released ones, 1 when they are not, 2
// when the order itself cannot be read.
int checkOrder(const CheckOrderArgs& args);

}  // namespace vek::cli
