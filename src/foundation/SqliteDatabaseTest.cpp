/*
 * Takes a text, an integer, a real and a NULL through a database file and back, then checks how a
 * bad statement is reported.
 */
#include "foundation/SqliteDatabase.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

namespace tarvik {
namespace {

TEST(SqliteDatabaseTest, BindsAndReadsEveryKind)
{
    // The process id keeps test runs going on at the same time off each other's file.
    auto file = std::filesystem::path(::testing::TempDir()) / ("sqlite-kinds-" + std::to_string(::getpid()) + ".db");
    std::filesystem::remove(file);
    auto db = SqliteDatabase::open(file);
    // The columns have no declared types, so SQLite stores the values as bound and type() can be
    // checked exactly.
    db.execute("CREATE TABLE t(a, b, c, d)");
    auto insert = db.prepare("INSERT INTO t VALUES(?,?,?,?)");
    // The apostrophe needs no escaping in a bound value, and -9'000'000'000 does not fit in 32
    // bits.
    insert.bind(1, std::string_view("it's")).bind(2, std::int64_t {-9'000'000'000}).bind(3, 2.5).bindNull(4);
    // An INSERT yields no rows, so false means that it ran to its end.
    EXPECT_FALSE(insert.step());
    EXPECT_EQ(db.changes(), 1);

    auto select = db.prepare("SELECT a, b, c, d FROM t");
    ASSERT_TRUE(select.step());
    EXPECT_EQ(select.columnCount(), 4);
    EXPECT_EQ(select.columnName(1), "b");
    EXPECT_EQ(select.type(0), SqliteDatabase::ColumnType::text);
    EXPECT_EQ(select.text(0), "it's");
    EXPECT_EQ(select.type(1), SqliteDatabase::ColumnType::integer);
    EXPECT_EQ(select.int64(1), -9'000'000'000);
    EXPECT_EQ(select.type(2), SqliteDatabase::ColumnType::real);
    EXPECT_EQ(select.real(2), 2.5);
    EXPECT_EQ(select.type(3), SqliteDatabase::ColumnType::null);
    EXPECT_FALSE(select.step());

    // An unknown column already fails in prepare(), before any step.
    EXPECT_THROW(db.prepare("SELECT nope FROM t"), SqliteError);
    EXPECT_NE(db.lastErrorMessage().find("nope"), std::string::npos);
    std::filesystem::remove(file);
}

} // namespace
} // namespace tarvik
