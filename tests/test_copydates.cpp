// Change dates are wall-clock values: they cross between the engines as stored, also at a time the local zone
// skips (Berlin's clocks jump from 02:00 to 03:00 on 2022-03-27) or repeats, and the program shows them so.

#include "copytool_fixture.h"

#include <ctime>

using namespace copytest;

namespace {

// The process's local zone for one scope; the C library and Qt's local time follow TZ once tzset() ran.
class LocalZone
{
public:
    explicit LocalZone(const char* zone) : FHad(qEnvironmentVariableIsSet("TZ")), FOld(qgetenv("TZ"))
    {
        qputenv("TZ", zone);
        tzset();
    }
    ~LocalZone()
    {
        if (FHad)
            qputenv("TZ", FOld);
        else
            qunsetenv("TZ");
        tzset();
    }
    LocalZone(const LocalZone&) = delete;
    LocalZone& operator=(const LocalZone&) = delete;

private:
    bool FHad;
    QByteArray FOld;
};

const char* const Berlin = "Europe/Berlin";

// Berlin's local time has no 02:30 on that day: without it the tests below would prove nothing.
void requireTheGap()
{
    const QDateTime skipped(QDate(2022, 3, 27), QTime(2, 30));
    ASSERT_FALSE(skipped.isValid() && skipped.time() == QTime(2, 30)) << "the local zone has no spring-forward gap";
}

QString changeDateShown(db::Connection& DB, int id)
{
    db::Dataset q(DB, QStringLiteral("qKiste"), true);
    q.setSql(QStringLiteral("SELECT ID, AendDatum FROM kiste WHERE ID = %1").arg(id));
    q.addField(QStringLiteral("ID"), db::FieldKind::Integer);
    q.addField(QStringLiteral("AendDatum"), db::FieldKind::DateTime);
    q.open();
    const db::Field& field = q.fieldByName(QStringLiteral("AendDatum"));
    return field.isNull() ? QStringLiteral("(leer)") : wallClock(field.asDateTime());
}

class WallClockDates : public EngineTest
{
};

TEST_P(WallClockDates, ATimeTheLocalZoneSkipsIsShownAsStored)
{
    LocalZone zone(Berlin);
    requireTheGap();
    DB().exec(QStringLiteral("INSERT INTO kiste (ID, AendDatum) VALUES (1, '2022-03-27 02:30:00'), "
                             "(2, '2022-03-27 03:30:00'), (3, '2023-10-29 02:30:00')"));
    EXPECT_EQ(changeDateShown(DB(), 1), QStringLiteral("2022-03-27 02:30:00.000"));
    EXPECT_EQ(changeDateShown(DB(), 2), QStringLiteral("2022-03-27 03:30:00.000"));
    EXPECT_EQ(changeDateShown(DB(), 3), QStringLiteral("2023-10-29 02:30:00.000")); // the hour that comes twice
}

TV_ON_BOTH_ENGINES(WallClockDates);

TEST(WallClockDates, TextsAndDayNumbersOfASkippedTimeAreRead)
{
    LocalZone zone(Berlin);
    requireTheGap();
    for (const QString& text : {QStringLiteral("2022-03-27 02:30:00"), QStringLiteral("2022-03-27T02:30"),
                                QStringLiteral(" 2022-03-27 02:30:00.000 ")})
        EXPECT_EQ(wallClock(db::DateTimeValue::fromText(text)), QStringLiteral("2022-03-27 02:30:00.000"))
            << text.toStdString();
    EXPECT_EQ(wallClock(db::DateTimeValue::fromNumber(2459665.6041666667)), QStringLiteral("2022-03-27 02:30:00.000"));
    EXPECT_EQ(wallClock(db::DateTimeValue::fromNumber(44647.1041666667)), QStringLiteral("2022-03-27 02:30:00.000"));
}

// Each case: the change date as the source's SQL writes it, and as the target must show it.
struct StoredDate
{
    const char* sql;
    const char* shown;
};

struct DateDirection
{
    Engine source;
    Engine target;
    std::vector<StoredDate> dates;
};

std::string dateDirectionName(const ::testing::TestParamInfo<DateDirection>& info)
{
    return info.param.source == Engine::Sqlite ? "SQLiteToMariaDB" : "MariaDBToSQLite";
}

void PrintTo(const DateDirection& direction, std::ostream* out)
{
    *out << (direction.source == Engine::Sqlite ? "SQLite to MariaDB" : "MariaDB to SQLite");
}

class CopyDates : public ::testing::TestWithParam<DateDirection>
{
};

// The tool runs in Berlin's zone; the server keeps whole seconds, so milliseconds are cut and the copy still
// compares equal.
TEST_P(CopyDates, ChangeDatesArriveAsTheWallClockShowedThemInAZoneWithDaylightSaving)
{
    LocalZone zone(Berlin);
    requireTheGap();
    TestDatabase source(GetParam().source);
    TestDatabase target(GetParam().target);
    const std::vector<StoredDate>& dates = GetParam().dates;
    for (std::size_t i = 0; i < dates.size(); ++i)
        source.connection().exec(QStringLiteral("INSERT INTO kiste (ID, AendDatum) VALUES (%1, %2)")
                                     .arg(i + 1)
                                     .arg(QLatin1String(dates[i].sql)));

    const ToolRun run = runCopy({QStringLiteral("-q"), address(source), address(target)}, serverPassword(),
                                QString::fromLatin1(Berlin));
    ASSERT_EQ(run.exitCode, 0) << run.all().toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("alle Tabellen stimmen überein"))) << run.out.toStdString();
    for (std::size_t i = 0; i < dates.size(); ++i)
        EXPECT_EQ(changeDateShown(target.connection(), int(i + 1)), QLatin1String(dates[i].shown)) << dates[i].sql;

    const ToolRun verified = runCopy({QStringLiteral("--verify"), address(source), address(target)}, serverPassword(),
                                     QString::fromLatin1(Berlin));
    EXPECT_EQ(verified.exitCode, 0) << verified.all().toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Directions, CopyDates,
    ::testing::Values(DateDirection{Engine::Sqlite,
                                    Engine::Mysql,
                                    {{"'2022-03-27 02:30:00'", "2022-03-27 02:30:00.000"},
                                     {"2459665.6041666667", "2022-03-27 02:30:00.000"}, // a Julian day number
                                     {"44647.1041666667", "2022-03-27 02:30:00.000"},   // days since 1899-12-30
                                     {"'2023-10-29 02:30:00'", "2023-10-29 02:30:00.000"},
                                     {"'2024-05-06 07:08:09.567'", "2024-05-06 07:08:09.000"}}},
                      DateDirection{Engine::Mysql,
                                    Engine::Sqlite,
                                    {{"'2022-03-27 02:30:00'", "2022-03-27 02:30:00.000"},
                                     {"'2023-10-29 02:30:00'", "2023-10-29 02:30:00.000"},
                                     {"'2024-05-06 07:08:09'", "2024-05-06 07:08:09.000"}}}),
    dateDirectionName);

} // namespace
