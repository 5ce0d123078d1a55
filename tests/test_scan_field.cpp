// The scan field: key events as scanners and keyboard wedges deliver them, the separators kept however they come.

#include "scan/Scan.h"
#include "scan/Separators.h"
#include "scanpage/ScanField.h"

#include <QApplication>
#include <QKeyEvent>
#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace scanpage;

namespace {

// Sends made-up key events to a ScanField and compares the scans it reports with the expected
// texts. A Key is one key press; typed(), ctrl() and control() build them, and operator+ strings
// them together into a whole scan. ScanFieldKeys::press() delivers the sequence, the spy records
// the scanned signal, and scans() reads the record. The same separator can arrive as a key
// combination, a control character or a substitute character, and must come out the same.
struct Key
{
    // A Qt::Key value, or 0 where the character comes as text alone.
    int key;
    Qt::KeyboardModifiers modifiers;
    // Empty for Ctrl combinations and editing keys, so the field has to go by key and modifiers
    // there.
    QString text;
};

// A character as a keyboard delivers it: its key, Shift for capitals, its text.
std::vector<Key> typed(const QString& text)
{
    std::vector<Key> keys;
    for (const QChar c : text) {
        const QChar upper = c.toUpper();
        // Qt numbers the ASCII keys by their capital letters, so "v" becomes 0x56, which is
        // Qt::Key_V. Anything beyond ASCII has only its text to identify it.
        const int key = upper.unicode() < 0x80 ? int(upper.unicode()) : int(Qt::Key_unknown);
        keys.push_back({key, c.isUpper() ? Qt::ShiftModifier : Qt::NoModifier, QString(c)});
    }
    return keys;
}

Key ctrl(int key, Qt::KeyboardModifiers more = Qt::NoModifier)
{
    return {key, Qt::ControlModifier | more, QString()};
}

Key control(char16_t character)
{
    return {0, Qt::NoModifier, QString(QChar(character))};
}

const Key Enter{Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r")};
const Key Tab{Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t")};

class ScanFieldKeys : public ::testing::Test
{
protected:
    void press(const std::vector<Key>& keys)
    {
        for (const Key& k : keys) {
            QKeyEvent press(QEvent::KeyPress, k.key, k.modifiers, k.text);
            // sendEvent handles the event before it returns and does not take ownership, so the
            // event may live on the stack and scans() is up to date right after press().
            QApplication::sendEvent(&field, &press);
            QKeyEvent release(QEvent::KeyRelease, k.key, k.modifiers, k.text);
            QApplication::sendEvent(&field, &release);
        }
    }
    // Every scan the field reported.
    QStringList scans() const
    {
        QStringList texts;
        for (const QList<QVariant>& signal : spy)
            texts << signal.at(0).toString();
        return texts;
    }
    ScanField field;
    // Declared after field because members are initialised in that order and the spy connects to
    // the field.
    QSignalSpy spy{&field, &ScanField::scanned};
};

std::vector<Key> operator+(std::vector<Key> a, const std::vector<Key>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
std::vector<Key> operator+(std::vector<Key> a, const Key& b)
{
    a.push_back(b);
    return a;
}

TEST_F(ScanFieldKeys, AnOwnCodeFromAWedgeTypingAGermanLayout)
{
    // A scanner set to a US layout on a German one swaps Y and Z and garbles punctuation: our codes have none.
    press(typed(QStringLiteral("TVK000012")) + Enter);
    // Tab ends a scan just as Enter does, and the small letters are reported as typed; readScan
    // still takes them for an own code.
    press(typed(QStringLiteral("tvl004711")) + Tab);
    ASSERT_EQ(scans(), (QStringList{QStringLiteral("TVK000012"), QStringLiteral("tvl004711")}));
    EXPECT_EQ(scan::readScan(scans()[1]).kind, scan::Scan::Kind::Own);
    EXPECT_TRUE(field.scannedText().isEmpty());
}

TEST_F(ScanFieldKeys, SeparatorsKeptHoweverTheyArrive)
{
    const QString expected = QStringLiteral("[)>") + QChar(scan::RS) + QStringLiteral("06") + QChar(scan::GS) +
                             QStringLiteral("30PX-ND") + QChar(scan::GS) + QStringLiteral("Q5") + QChar(scan::RS) +
                             QChar(scan::EOT);
    // Only the three separators are parameters, so each case below spells the same message and
    // must give the same text.
    const auto code = [](const Key& gs, const Key& rs, const Key& eot) {
        return typed(QStringLiteral("[)>")) + rs + typed(QStringLiteral("06")) + gs + typed(QStringLiteral("30PX-ND")) +
               gs + typed(QStringLiteral("Q5")) + rs + eot;
    };
    // On a German layout the US key for ] gives + and Shift+6 gives &, hence the fourth case. The
    // substitute characters keep the control code in their low digits: GS, 0x1d, arrives as 0x241d
    // or 0xe01d.
    const struct
    {
        const char* name;
        std::vector<Key> keys;
    } cases[] = {
        {"control characters", code(control(scan::GS), control(scan::RS), control(scan::EOT))},
        {"Ctrl+] Ctrl+^ Ctrl+D", code(ctrl(Qt::Key_BracketRight), ctrl(Qt::Key_AsciiCircum), ctrl(Qt::Key_D))},
        {"Ctrl+] Ctrl+Shift+6", code(ctrl(Qt::Key_BracketRight), ctrl(Qt::Key_6, Qt::ShiftModifier), ctrl(Qt::Key_D))},
        {"a US wedge on a German layout: Ctrl++ Ctrl+&",
         code(ctrl(Qt::Key_Plus), ctrl(Qt::Key_Ampersand, Qt::ShiftModifier), ctrl(Qt::Key_D))},
        {"control pictures", code(control(0x241d), control(0x241e), control(0x2404))},
        {"private use", code(control(0xe01d), control(0xe01e), control(0xe004))},
    };
    for (const auto& c : cases) {
        // The cases share one field and one spy, so earlier scans are dropped to make the size
        // check count this case alone.
        spy.clear();
        press(c.keys);
        ASSERT_EQ(scans().size(), 1) << c.name; // EOT ends the scan
        EXPECT_EQ(scans()[0], expected) << c.name;
        const scan::Scan read = scan::readScan(scans()[0]);
        // The identifiers are stripped from the values: 30PX-ND gives the part X-ND, and Q5 the
        // quantity 5.
        EXPECT_EQ(read.supplier.supplierPart, QStringLiteral("X-ND")) << c.name;
        EXPECT_EQ(read.supplier.quantity, 5) << c.name;
    }
}

TEST_F(ScanFieldKeys, ShowsSeparatorsAsPicturesAndEditsLikeAField)
{
    press(typed(QStringLiteral("AB")) + ctrl(Qt::Key_BracketRight) + typed(QStringLiteral("C")));
    EXPECT_EQ(field.text(), QStringLiteral("AB␝C"));
    // The first Backspace removes the C and the second the separator, which counts as one
    // character.
    press({{Qt::Key_Backspace, Qt::NoModifier, QString()}, {Qt::Key_Backspace, Qt::NoModifier, QString()}});
    EXPECT_EQ(field.scannedText(), QStringLiteral("AB"));
    press({{Qt::Key_Escape, Qt::NoModifier, QString()}});
    EXPECT_TRUE(field.text().isEmpty());
    press({Enter, Tab}); // nothing scanned: nothing reported
    EXPECT_TRUE(scans().isEmpty());
}

} // namespace
