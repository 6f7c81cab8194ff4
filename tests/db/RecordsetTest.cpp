// Recordset: static and forward-only walking, their errors, fields by name
// and position, values as text and as numbers, and whose session it reads.
#include "DbFixture.h"

#include "storage/db/Connection.h"
#include "storage/db/NativeProvider.h"
#include "storage/db/Recordset.h"

#include <functional>

namespace {

using dbtest::errorOf;

// Ordering by name gives Adams, Baker, Clark for the fixture rows.
const QString kByName = QStringLiteral("select name, age, score, note from people order by name");

class RecordsetTest : public dbtest::NativeDbTest {
protected:
    void SetUp() override {
        NativeDbTest::SetUp();
        connection.open(connString());
    }
    db::Recordset open(db::CursorType type, const QString& sql = kByName) {
        db::Recordset rs;
        // The cursor type is set before open, since a static cursor reads its rows at open.
        rs.cursorType = type;
        rs.open(sql, connection);
        return rs;
    }
    // Walks from the current row to EOF, reading name by name, and leaves rs at EOF.
    static QStringList names(db::Recordset& rs) {
        QStringList result;
        for (; !rs.eof(); rs.moveNext())
            result << rs.field(QStringLiteral("name")).text();
        return result;
    }

    db::Connection connection;
};

void expectError(const db::Error& error, long number, const QString& description) {
    EXPECT_EQ(error.number, number);
    EXPECT_EQ(error.description, description);
}

// Both cursor types return rows in query order. At EOF, moveNext and reads of a field by position
// or by name each fail with NoCurrentRecord.
TEST_F(RecordsetTest, BothCursorsWalkTheRowsInOrderAndStopAtEof) {
    for (const db::CursorType type : {db::CursorType::Static, db::CursorType::ForwardOnly}) {
        SCOPED_TRACE(type == db::CursorType::Static ? "static" : "forward-only");
        db::Recordset rs = open(type);
        EXPECT_EQ(names(rs), QStringList({"Adams", "Baker", "Clark"}));
        EXPECT_TRUE(rs.eof());
        expectError(errorOf([&] { rs.moveNext(); }), db::errc::NoCurrentRecord,
                    dbtest::kNoCurrentRecord);
        expectError(errorOf([&] { rs.field(0); }), db::errc::NoCurrentRecord,
                    dbtest::kNoCurrentRecord);
        expectError(errorOf([&] { rs.field(QStringLiteral("name")); }), db::errc::NoCurrentRecord,
                    dbtest::kNoCurrentRecord);
    }
}

// A static cursor knows its count without walking, can jump to the first or last row, and can
// return to the first row even from EOF. The count stays 3 after the walk.
TEST_F(RecordsetTest, StaticCursorCountsAndMovesFreely) {
    db::Recordset rs = open(db::CursorType::Static);
    EXPECT_EQ(rs.recordCount(), 3);
    rs.moveLast();
    EXPECT_FALSE(rs.eof());
    EXPECT_EQ(rs.field(0).text(), QStringLiteral("Clark"));
    rs.moveFirst();
    EXPECT_EQ(rs.field(0).text(), QStringLiteral("Adams"));
    EXPECT_EQ(names(rs), QStringList({"Adams", "Baker", "Clark"}));
    rs.moveFirst(); // back from EOF
    EXPECT_EQ(rs.field(0).text(), QStringLiteral("Adams"));
    EXPECT_EQ(rs.recordCount(), 3);
}

// A forward-only cursor reports -1 as its count and refuses moveLast. moveFirst is allowed only
// while it is still on the first row.
TEST_F(RecordsetTest, ForwardOnlyCursorCannotScroll) {
    db::Recordset rs = open(db::CursorType::ForwardOnly);
    EXPECT_EQ(rs.recordCount(), -1);
    const db::Error last = errorOf([&] { rs.moveLast(); });
    EXPECT_EQ(last.number, db::errc::NotSupported);
    EXPECT_EQ(last.description,
              QStringLiteral("A forward-only recordset cannot move back to its first row or jump "
                             "to its last row; open it with a static cursor."));
    rs.moveFirst(); // still on the first row: nothing to do
    EXPECT_EQ(rs.field(0).text(), QStringLiteral("Adams"));
    rs.moveNext();
    EXPECT_EQ(errorOf([&] { rs.moveFirst(); }).number, db::errc::NotSupported);
    // After the refused moveFirst, the cursor is still on Baker, where moveNext left it.
    EXPECT_EQ(rs.field(0).text(), QStringLiteral("Baker")) << "a refused move leaves the row";
}

// An empty result is at EOF as soon as it opens, but it still knows its columns. moveFirst and
// moveNext fail with NoCurrentRecord. moveLast fails with NoCurrentRecord on a static cursor,
// which has no last row, and with NotSupported on a forward-only one.
TEST_F(RecordsetTest, EmptyResultIsAtEofAtOnce) {
    const QString none = QStringLiteral("select name from people where 1 = 0");
    struct Case {
        db::CursorType type;
        long count;
        long moveLastError;
    };
    const Case cases[] = {{db::CursorType::Static, 0, db::errc::NoCurrentRecord},
                          {db::CursorType::ForwardOnly, -1, db::errc::NotSupported}};
    for (const Case& c : cases) {
        db::Recordset rs = open(c.type, none);
        EXPECT_TRUE(rs.eof());
        EXPECT_EQ(rs.recordCount(), c.count);
        EXPECT_EQ(rs.columns(), QStringList({"name"}));
        EXPECT_EQ(errorOf([&] { rs.moveFirst(); }).number, db::errc::NoCurrentRecord);
        EXPECT_EQ(errorOf([&] { rs.moveLast(); }).number, c.moveLastError);
        EXPECT_EQ(errorOf([&] { rs.moveNext(); }).number, db::errc::NoCurrentRecord);
    }
}

// A lookup by name ignores case, but name() returns the alias as it was written. Positions run
// from 0 to 2 here, so 3, -1, an unknown name and an empty name each give NoSuchField.
TEST_F(RecordsetTest, FieldsByNameIgnoreCaseAndByPositionFromZero) {
    db::Recordset rs = open(db::CursorType::ForwardOnly,
                            QStringLiteral("select name as SamAccountName, age, score from people "
                                           "where name = 'Baker'"));
    EXPECT_EQ(rs.columns(), QStringList({"SamAccountName", "age", "score"}));
    for (const QString& name : {QStringLiteral("samaccountname"), QStringLiteral("SAMACCOUNTNAME"),
                                QStringLiteral("SamAccountName")}) {
        EXPECT_EQ(rs.field(name).text(), QStringLiteral("Baker"));
        EXPECT_EQ(rs.field(name).name(), QStringLiteral("SamAccountName"));
    }
    EXPECT_EQ(rs.field(0).text(), QStringLiteral("Baker"));
    EXPECT_EQ(rs.field(1).text(), QStringLiteral("41"));
    EXPECT_EQ(rs.field(2).text(), QStringLiteral("2.5"));
    for (const auto& bad : std::initializer_list<std::function<void()>>{
             [&] { rs.field(QStringLiteral("sn")); }, [&] { rs.field(QString()); },
             [&] { rs.field(3); }, [&] { rs.field(-1); }}) {
        expectError(errorOf(bad), db::errc::NoSuchField, dbtest::kNoSuchField);
    }
}

// Values keep SQLite's storage types: integers as qint64, reals as double and text as QString.
TEST_F(RecordsetTest, ValuesKeepTheirTypes) {
    db::Recordset rs = open(db::CursorType::Static, QStringLiteral("select name, age, score, note "
                                                                   "from people order by id"));
    // Baker: 41, 2.5, 'first'
    EXPECT_EQ(rs.field(1).value(), db::Value(qint64{41}));
    EXPECT_EQ(rs.field(2).value(), db::Value(2.5));
    EXPECT_EQ(rs.field(3).value(), db::Value(QStringLiteral("first")));
    rs.moveNext(); // Adams: 35, 0.1, NULL
    EXPECT_EQ(rs.field(2).text(), QStringLiteral("0.1")) << "shortest text that reads back";
    EXPECT_TRUE(rs.field(3).isNull());
    rs.moveNext(); // Clark: NULL, 3.0, '17'
    EXPECT_TRUE(rs.field(1).isNull());
    // 3.0 is stored as a real, and its shortest text form that reads back is "3".
    EXPECT_EQ(rs.field(2).text(), QStringLiteral("3"));
}

// Reading Null as text or as a number throws NullAsText. A non-null field in the same row still
// reads normally.
TEST_F(RecordsetTest, NullAsTextIsAnError) {
    db::Recordset rs = open(db::CursorType::ForwardOnly,
                            QStringLiteral("select note, age from people where name = 'Adams'"));
    for (const auto& read : std::initializer_list<std::function<void()>>{
             [&] { rs.field(QStringLiteral("note")).text(); }, [&] { rs.field(0).toInt(); }}) {
        expectError(errorOf(read), db::errc::NullAsText, QStringLiteral("Invalid use of Null"));
    }
    EXPECT_EQ(rs.field(1).text(), QStringLiteral("35"));
}

// toInt accepts integers, doubles with no fraction and text that parses as a whole number with
// blanks around it. A fractional double, non-numeric text, decimal text and empty text give
// TypeMismatch; QString() is empty text here, not Null, so it is a mismatch, not NullAsText.
TEST_F(RecordsetTest, ToIntReadsWholeNumbersOnly) {
    struct Case {
        db::Value value;
        qint64 expected; // with ok
        bool ok;
    };
    const Case cases[] = {
        {qint64{-1}, -1, true},
        {QStringLiteral("17"), 17, true},
        {QStringLiteral(" -1 "), -1, true},
        {3.0, 3, true},
        {2.5, 0, false},
        {QStringLiteral("first"), 0, false},
        {QStringLiteral("1.5"), 0, false},
        {QString(), 0, false},
    };
    for (const Case& c : cases) {
        // The Field is built directly from a name and a value, with no recordset.
        const db::Field field(QStringLiteral("fld_active"), c.value);
        SCOPED_TRACE(field.isNull() ? std::string("null") : field.text().toStdString());
        if (c.ok) {
            EXPECT_EQ(field.toInt(), c.expected);
        } else {
            const db::Error error = errorOf([&] { field.toInt(); });
            EXPECT_EQ(error.number, db::errc::TypeMismatch);
            // The description must name the field so the failing column can be found.
            EXPECT_TRUE(error.description.contains(QStringLiteral("fld_active")));
        }
    }
}

// A forward-only cursor computes each row as it moves, so an error while reading a row comes out
// of moveNext. Row 1 gives abs(-4611686018427387904), which is in range. Row 2 doubles that
// product to the smallest 64-bit value, whose abs overflows.
TEST_F(RecordsetTest, FetchFailureSurfacesFromMoveNext) {
    // The second row's value (id 2) overflows while it is read: abs() of
    // the smallest 64-bit integer.
    const QString sql =
        QStringLiteral("select abs(id * -4611686018427387904) from people order by id");
    db::Recordset rs = open(db::CursorType::ForwardOnly, sql);
    // The first row is read at open and is in range.
    EXPECT_EQ(rs.field(0).toInt(), Q_INT64_C(4611686018427387904));
    const db::Error error = errorOf([&] { rs.moveNext(); });
    EXPECT_EQ(error.number, db::errc::Failed);
    EXPECT_EQ(error.description, QStringLiteral("integer overflow"));

    // A static cursor reads every row at open, so it fails there.
    db::Recordset all;
    all.cursorType = db::CursorType::Static;
    EXPECT_EQ(errorOf([&] { all.open(sql, connection); }).description,
              QStringLiteral("integer overflow"));
    // The failed open leaves the static recordset closed, with no partial rows.
    EXPECT_FALSE(all.isOpen());
}

// After close, every move and every read throws ClosedObject, and closing again throws nothing.
TEST_F(RecordsetTest, ClosedRecordsetRefusesWork) {
    db::Recordset rs = open(db::CursorType::Static);
    rs.close();
    EXPECT_FALSE(rs.isOpen());
    EXPECT_NO_THROW(rs.close());
    for (const auto& action : std::initializer_list<std::function<void()>>{
             [&] { rs.eof(); }, [&] { rs.moveNext(); }, [&] { rs.moveFirst(); },
             [&] { rs.moveLast(); }, [&] { rs.recordCount(); }, [&] { rs.field(0); },
             [&] { rs.field(QStringLiteral("name")); }, [&] { rs.columns(); }}) {
        expectError(errorOf(action), db::errc::ClosedObject, dbtest::kClosed);
    }
}

// The recordset keeps its session after the Connection object that opened it is replaced. The
// handle stays in use (idle 0) until the recordset closes, and then returns to the pool.
TEST_F(RecordsetTest, RecordsetKeepsReadingWhenItsConnectionObjectIsReplaced) {
    db::Recordset rs = open(db::CursorType::ForwardOnly);
    EXPECT_EQ(rs.field(0).text(), QStringLiteral("Adams"));
    connection = db::Connection(); // as a routine replaces the shared connection
    EXPECT_FALSE(connection.isOpen());
    rs.moveNext();
    EXPECT_EQ(rs.field(0).text(), QStringLiteral("Baker"));
    EXPECT_EQ(db::native::poolCounters().idleHandles, 0) << "the recordset still uses the handle";
    rs.close();
    EXPECT_EQ(db::native::poolCounters().idleHandles, 1);
}

// Closing the connection ends the forward-only read, which still needed rows from the session. The
// static recordset already holds all its rows and can still be walked.
TEST_F(RecordsetTest, ClosingTheConnectionEndsAForwardOnlyReadButNotAStaticOne) {
    db::Recordset forward = open(db::CursorType::ForwardOnly);
    db::Recordset all = open(db::CursorType::Static);
    connection.close();
    expectError(errorOf([&] { forward.moveNext(); }), db::errc::ClosedObject, dbtest::kClosed);
    EXPECT_EQ(names(all), QStringList({"Adams", "Baker", "Clark"}));
    // The handle went back to the pool with no statement left on it.
    EXPECT_EQ(db::native::poolCounters().idleHandles, 1);
}

TEST_F(RecordsetTest, RecordsetOnAConnectionStringHasItsOwnSession) {
    // Closing the fixture's connection first leaves its handle idle for the recordset to take.
    connection.close();
    const long idleBefore = db::native::poolCounters().idleHandles;
    db::Recordset rs;
    rs.open(QStringLiteral("select name from people where name = ?"), connString(),
            {QStringLiteral("Clark")});
    EXPECT_EQ(rs.field(0).text(), QStringLiteral("Clark"));
    // The recordset took the idle handle, so one fewer handle is idle.
    EXPECT_EQ(db::native::poolCounters().idleHandles, idleBefore - 1);
    rs = db::Recordset(); // as a routine replaces the shared recordset
    // Replacing rs closes it and returns its handle to the pool.
    EXPECT_EQ(db::native::poolCounters().idleHandles, idleBefore);

    // A failing query does not keep the session it opened.
    EXPECT_EQ(errorOf([&] { rs.open(QStringLiteral("select nothing"), connString()); }).number,
              db::errc::Failed);
    // The failed open returned the handle it took, so the idle count is back where it was.
    EXPECT_EQ(db::native::poolCounters().idleHandles, idleBefore);
    EXPECT_FALSE(rs.isOpen());
}

} // namespace
