// Production orders as a production engineer releases and checks them: the
// real vektool-cli writing and reading real files.
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <algorithm>
#include <functional>

#include "cli_run.h"
#include "config/config_file.h"
#include "config/config_image.h"
#include "config/form_model.h"
#include "pty_host.h"

namespace vek::testing {
namespace {

class OrderTest : public ::testing::Test {
protected:
    CliRun cli(QStringList args) { return runCli(args, cliEnvironment(dir.filePath("data"))); }
    QString path(const QString& name) const { return dir.filePath(name); }

    static QByteArray configText(void (*preset)(config::FormModel&)) {
        config::FormModel form;
        preset(form);
        return QByteArray::fromStdString(config::toJson(form));
    }
    void put(const QString& name, const QByteArray& bytes) {
        QFile f(path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }
    QByteArray bytesOf(const QString& name) {
        QFile f(path(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Released from frota.json (the norvale values) by "ana".
    void release() {
        put("frota.json", configText(config::applyNorvale));
        const CliRun run = cli({"order", "new", "--id", "OP-0412", "--quantity", "500", "--file", path("frota.json"), "--by",
                                "ana", "--output", path("op.json")});
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    }

    QTemporaryDir dir;
};

TEST_F(OrderTest, AReleasedOrderNamesItsFilesAndIsNeverRewritten) {
    release();
    const QJsonObject o = QJsonDocument::fromJson(bytesOf("op.json")).object();
    EXPECT_EQ(o["format"].toString(), "vektool-order");
    EXPECT_EQ(o["order"].toString(), "OP-0412");
    EXPECT_EQ(o["quantity"].toInt(), 500);
    EXPECT_EQ(o["retest_limit"].toInt(), 3);
    EXPECT_EQ(o["released_by"].toString(), "ana");
    EXPECT_EQ(o["configuration"].toObject()["file"].toString(), "frota.json");
    EXPECT_EQ(o["configuration"].toObject()["sha256"].toString().size(), 64);
    EXPECT_EQ(o["firmware"].toObject()["version"].toString(), "2.47");

    // A second release under the same name is refused and the first stays.
    const QByteArray before = bytesOf("op.json");
    const CliRun again = cli({"order", "new", "--id", "OP-0413", "--quantity", "5", "--preset", "default", "--output", path("op.json")});
    EXPECT_EQ(again.exitCode, 2);
    EXPECT_TRUE(again.err.contains("já existe")) << again.err.toStdString();
    EXPECT_EQ(bytesOf("op.json"), before);
}

TEST_F(OrderTest, WhatANewOrderRefusesLeavesNoFile) {
    put("frota.json", configText(config::applyNorvale));
    put("broken.json", "{ \"version\": 1, ");
    QDir().mkpath(path("elsewhere"));
    struct Case {
        QStringList args;
        const char* said;
    };
    const QString out = path("new.json");
    for (const Case& c : {
             Case{{"--id", "OP-1", "--quantity", "0", "--preset", "norvale"}, "quantity"},
             Case{{"--id", "OP-1", "--quantity", "dez", "--preset", "norvale"}, "--quantity"},
             Case{{"--id", " ", "--quantity", "5", "--preset", "norvale"}, "order"},
             Case{{"--id", "OP\x1b]0;x\x07", "--quantity", "5", "--preset", "norvale"}, "order"},
             Case{{"--id", "OP-1", "--quantity", "5", "--preset", "outra"}, "outra"},
             Case{{"--id", "OP-1", "--quantity", "5"}, "--file"},
             Case{{"--id", "OP-1", "--quantity", "5", "--file", path("broken.json")}, "broken.json"},
             Case{{"--id", "OP-1", "--quantity", "5", "--file", path("missing.json")}, "missing.json"},
         }) {
        const CliRun run = cli(QStringList{"order", "new"} + c.args + QStringList{"--output", out});
        EXPECT_EQ(run.exitCode, 2) << c.args.join(' ').toStdString();
        EXPECT_TRUE(run.err.contains(c.said)) << run.err.toStdString();
        EXPECT_FALSE(QFile::exists(out)) << c.args.join(' ').toStdString();
    }
    // The configuration must travel beside its order.
    const CliRun apart = cli({"order", "new", "--id", "OP-1", "--quantity", "5", "--file", path("frota.json"), "--output",
                              path("elsewhere/op.json")});
    EXPECT_EQ(apart.exitCode, 2);
    EXPECT_TRUE(apart.err.contains("mesma pasta")) << apart.err.toStdString();
}

TEST_F(OrderTest, CheckSaysWhetherTheFilesAtHandAreTheReleasedOnes) {
    release();
    const QByteArray released = bytesOf("frota.json");
    const QByteArray order = bytesOf("op.json");
    QByteArray otherFirmware = order;
    const QJsonObject firmware = QJsonDocument::fromJson(order).object()["firmware"].toObject();
    otherFirmware.replace(firmware["sha256"].toString().toUtf8(), QByteArray(64, 'a'));
    // Re-indented, the same image: still the released configuration.
    const QByteArray reindented = QJsonDocument::fromJson(released).toJson(QJsonDocument::Compact);
    ASSERT_NE(reindented, released);

    struct Case {
        const char* name;
        std::function<void()> arrange;
        int exitCode;
        const char* fault;  // --json's key; empty: the same files
    };
    const Case cases[] = {
        {"same", [] {}, 0, ""},
        {"re-indented", [&] { put("frota.json", reindented); }, 0, ""},
        {"configuration changed", [&] { put("frota.json", configText(config::applyDefaults)); }, 1, "config-changed"},
        {"configuration broken", [&] { put("frota.json", "{"); }, 1, "config-refused"},
        {"configuration missing", [&] { QFile::remove(path("frota.json")); }, 1, "config-missing"},
        {"firmware differs", [&] { put("op.json", otherFirmware); }, 1, "firmware-differs"},
    };
    for (const Case& c : cases) {
        put("frota.json", released);
        put("op.json", order);
        c.arrange();
        const CliRun run = cli({"order", "check", path("op.json"), "--json"});
        EXPECT_EQ(run.exitCode, c.exitCode) << c.name << ": " << run.err.toStdString();
        const QJsonObject o = QJsonDocument::fromJson(run.out.toUtf8()).object();
        EXPECT_EQ(o["same"].toBool(), c.exitCode == 0) << c.name;
        EXPECT_EQ(o["fault"].toString(), QString::fromLatin1(c.fault)) << c.name;
        EXPECT_EQ(o["sha256"].toString(),
                  QString::fromLatin1(QCryptographicHash::hash(bytesOf("op.json"), QCryptographicHash::Sha256).toHex()))
            << c.name;
        if (c.exitCode) {
            // Named with both hashes where there are two, and what to do.
            EXPECT_TRUE(run.err.contains("Nada foi gravado")) << c.name << ": " << run.err.toStdString();
            if (QString(c.fault) == "config-changed") {
                EXPECT_TRUE(run.err.contains("frota.json")) << run.err.toStdString();
            }
        }
    }
    // An order file that is not one is a usage error, said with its line.
    put("op.json", "{\"format\": \"vektool-order\", \"version\": 1, \"order\": \"OP\", \"order\": \"OP2\"}");
    const CliRun twice = cli({"order", "check", path("op.json")});
    EXPECT_EQ(twice.exitCode, 2);
    EXPECT_TRUE(twice.err.contains("linha 1") || twice.err.contains("line 1")) << twice.err.toStdString();
}

// The bundle is checked before any port opens: a configuration edited after
// release never reaches a unit, and the released one does.
TEST_F(OrderTest, AStationUnderAnOrderConfiguresOnlyWithTheReleasedFiles) {
    release();
    sim::PtyHost unit{sim::Identity{}};
    unit.start();
    const QString port = QString::fromStdString(unit.devicePath());
    const auto received = [&] { return unit.withUnit([](sim::UnitSim& u) { return u.received().size(); }); };
    const QStringList station{"station", "--order", path("op.json"), "--operator", "ana", "--ports", port, "--count", "1"};

    put("frota.json", configText(config::applyDefaults));
    const CliRun changed = cli(station);
    EXPECT_EQ(changed.exitCode, 2) << changed.err.toStdString();
    EXPECT_TRUE(changed.err.contains("frota.json") && changed.err.contains("Nada foi gravado")) << changed.err.toStdString();
    EXPECT_EQ(received(), 0u) << "the port was opened";

    // Usage: the order names the configuration, and who operates is said.
    EXPECT_EQ(cli(station + QStringList{"--preset", "default"}).exitCode, 2);
    QStringList anonymous = station;
    anonymous.removeAt(anonymous.indexOf("--operator") + 1);
    anonymous.removeAll("--operator");
    EXPECT_EQ(cli(anonymous).exitCode, 2);
    EXPECT_EQ(received(), 0u);

    put("frota.json", configText(config::applyNorvale));
    const CliRun released = cli(station);
    EXPECT_EQ(released.exitCode, 0) << released.err.toStdString();
    EXPECT_TRUE(released.err.contains("OP-0412") && released.err.contains("ana")) << released.err.toStdString();
    config::FormModel norvale;
    config::applyNorvale(norvale);
    config::Image wanted{};
    ASSERT_FALSE(config::encode(norvale, wanted));
    const sim::ConfigMemory held = unit.withUnit([](sim::UnitSim& u) { return u.config(); });
    EXPECT_TRUE(std::equal(wanted.begin(), wanted.end(), held.begin()));
}

}  // namespace
}  // namespace vek::testing
