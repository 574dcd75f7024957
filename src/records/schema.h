#pragma once
// The records schema, created and versioned by the tool itself. The same SQL
// runs on SQLite and PostgreSQL: text, integer and bigint columns only, and
// timestamps as fixed-width UTC text.
//
// Version 1: the `runs` table, with the verify result as one text ("match",
// "mismatch at offset N", "not done").
// Version 2: the verify result split into a word and an offset, the QR label
// and its match, and an index on the start time for listings.
// Version 3: the station instance owning a run, where the configuration came
// from (preset name or file name, and the SHA-256 of the file's bytes), the
// firmware version the station brings units to, the unit's configuration as
// read before the write (hex of its bytes), and an index on the unit.
// Version 4: why a run failed as a kind and its values (JSON), beside the
// sentence; the sentences already stored are read into kinds on the way.
//
// Additions that keep version 4, so the tools that read version 4 go on
// reading and writing it (each reads and writes the columns it names):
// - runs.outbox_seq: the outbox sequence of the copy a row holds. The server
//   takes a copy only forward (serverUpsertSql()).
// - database_identity (PostgreSQL): one random id, made with the schema or
//   added to an older one, so queued rows belong to a database and not to the
//   spelling of its address. A dump restored elsewhere carries it along.

#include <QString>

class QSqlDatabase;

namespace vek::records {

inline constexpr int kSchemaVersion = 4;

enum class SchemaCheck {
    Ready,
    Refused,  // newer than this tool's, or a `runs` table with no version: nothing written
    Failed,   // the database did not answer or a statement failed: rolled back
};

// Brings `db` to kSchemaVersion in one transaction: creates the schema on a
// database without it, migrates an older one, refuses a newer one or one that
// is not ours. `where` names the database in messages; unless Ready, `error`
// says why.
SchemaCheck ensureSchema(QSqlDatabase& db, const QString& where, QString* error);

// The identity a PostgreSQL database's schema holds; empty when it has none
// yet (made before identities, and no station of this version wrote to it)
// or it cannot be read.
QString databaseIdentity(QSqlDatabase& db);

// Insert-or-replace of a whole row on the server, the columns of runColumns()
// and then outbox_seq, taking the copy only when it moves the run forward: a
// final state over `running`; within the same kind (both running or both
// final) only a higher outbox sequence (or over a row that has none); never
// `running` over a final state. A refused copy changes no row (0 affected).
const QString& serverUpsertSql();

}  // namespace vek::records
