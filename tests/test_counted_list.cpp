// Reading counted quantities back from a saved count list: the grid's CSV, a spreadsheet's re-save, and what is
// refused.

#include "stockpage/CountedList.h"

#include <gtest/gtest.h>

namespace {

TEST(CountedList, ReadsTheCountedColumnByItsTitleAndRefusesWhatIsNoCountList)
{
    struct Case
    {
        const char* name;
        QByteArray bytes;
        const char* result; // "entry=quantity ..." or the start of the refusal
    };
    const Case cases[] = {
        {"the grid's CSV", "\xEF\xBB\xBFLagereintrag;Bauteil;Kiste;Gehäuse;Soll;Gezählt\n100;A;K;;5;3\n101;B;K;;7;\n",
         "100=3"},
        {"a spreadsheet's re-save with commas and quotes", "Gezählt,Lagereintrag\r\n\"0\",\"7\"\r\n12,8\r\n",
         "7=0 8=12"},
        {"a quoted name with the separator", "Lagereintrag;Bauteil;Gezählt\n5;\"R; 1k\";9\n", "5=9"},
        {"no such columns", "ID;Menge\n1;2\n", "Keine Zählliste: die erste Zeile"},
        {"empty", "", "Keine Zählliste: die Datei ist leer"},
        {"a word for a quantity", "Lagereintrag;Gezählt\n1;2\n3;viele\n", "Zählliste, Zeile 3: „viele“"},
        {"a negative quantity", "Lagereintrag;Gezählt\n1;-2\n", "Zählliste, Zeile 2: „-2“"},
        {"a quantity beyond any box", "Lagereintrag;Gezählt\n1;99999999999\n", "Zählliste, Zeile 2"},
        {"a key that is no key", "Lagereintrag;Gezählt\n0;2\n", "Zählliste, Zeile 2: „0“ in der Spalte Lagereintrag"},
        {"a quote left open", "Lagereintrag;Gezählt\n1;\"2\n", "Zählliste, Zeile 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QString result;
        try {
            QStringList read;
            for (const stockpage::Counted& counted : stockpage::readCountedList(c.bytes))
                read << QStringLiteral("%1=%2").arg(counted.stockEntry).arg(counted.quantity);
            result = read.join(u' ');
        } catch (const stockpage::CountListError& error) {
            result = error.message();
        }
        EXPECT_TRUE(result.startsWith(QString::fromUtf8(c.result))) << result.toStdString();
    }
}

} // namespace
