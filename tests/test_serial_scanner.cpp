// A scanner in USB serial mode: its bytes, separators and all, arrive in the scan field as a scan. A pseudo-terminal
// stands in for the scanner's serial port.

#include "scan/Separators.h"
#include "scanpage/ScanField.h"
#include "scanpage/SerialScanner.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <cstdlib>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

// Holds the master end open for the length of a test. What send() writes there can be read by
// whoever opens the path given by slave().
class PseudoTerminal
{
public:
    // If a step fails, the path stays empty, and the tests check that before they use it. O_NOCTTY
    // keeps the terminal from becoming the controlling one of the test program.
    PseudoTerminal() : FMaster(posix_openpt(O_RDWR | O_NOCTTY))
    {
        if (FMaster >= 0 && grantpt(FMaster) == 0 && unlockpt(FMaster) == 0)
            FSlave = QString::fromLocal8Bit(ptsname(FMaster));
    }
    ~PseudoTerminal()
    {
        if (FMaster >= 0)
            close(FMaster);
    }
    QString slave() const { return FSlave; }
    bool send(const QByteArray& bytes) const
    {
        // A short write counts as a failure too, not just the -1 of an error.
        return write(FMaster, bytes.constData(), size_t(bytes.size())) == bytes.size();
    }

private:
    int FMaster;
    QString FSlave;
};

TEST(SerialScanner, BytesFromThePortAreScansWithTheirSeparators)
{
    PseudoTerminal scanner;
    ASSERT_FALSE(scanner.slave().isEmpty());
    scanpage::ScanField field;
    scanpage::SerialScanner serial(field, scanner.slave(), 9600);
    ASSERT_TRUE(serial.isOpen()) << serial.errorText().toStdString();
    QSignalSpy spy(&field, &scanpage::ScanField::scanned);
    // The literal is split after \x1e because the hex escape would otherwise swallow the digits
    // 06.
    ASSERT_TRUE(scanner.send("[)>\x1e"
                             "06\x1dP311-10.0KCRCT-ND"));
    // This write ends the first scan with \x04 and brings a whole second one. The \x04 stays in
    // the scanned text, while the \r that ends the second scan does not.
    ASSERT_TRUE(scanner.send("\x1dQ100\x1e\x04TVK000012\r"));
    QElapsedTimer waited;
    waited.start();
    // The port delivers its bytes through the event loop, so it has to run while waiting; after
    // ten seconds the size check below fails instead of hanging.
    while (spy.size() < 2 && waited.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    ASSERT_EQ(spy.size(), 2);
    EXPECT_EQ(spy[0][0].toString(), QString::fromLatin1("[)>\x1e"
                                                        "06\x1dP311-10.0KCRCT-ND\x1dQ100\x1e\x04"));
    EXPECT_EQ(spy[1][0].toString(), QStringLiteral("TVK000012"));
}

TEST(SerialScanner, ACharacterSplitBetweenTwoReadsArrivesWhole)
{
    PseudoTerminal scanner;
    ASSERT_FALSE(scanner.slave().isEmpty());
    scanpage::ScanField field;
    scanpage::SerialScanner serial(field, scanner.slave(), 9600);
    ASSERT_TRUE(serial.isOpen()) << serial.errorText().toStdString();
    QSignalSpy spy(&field, &scanpage::ScanField::scanned);
    ASSERT_TRUE(scanner.send("pm:Elko 10\xc2")); // the first byte of the UTF-8 "µ"
    QElapsedTimer waited;
    waited.start();
    // Waiting until the field shows text ensures that the first part has been read before the
    // second is sent. Otherwise both bytes of the character could arrive in one read.
    while (field.scannedText().isEmpty() && waited.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    ASSERT_FALSE(field.scannedText().isEmpty());
    // Split again, since F is a hex digit and would join the escape.
    ASSERT_TRUE(scanner.send("\xb5"
                             "F\r"));
    while (spy.isEmpty() && waited.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    ASSERT_EQ(spy.size(), 1);
    EXPECT_EQ(spy[0][0].toString(), QStringLiteral("pm:Elko 10µF"));
}

TEST(SerialScanner, APortThatCannotBeOpenedSaysWhy)
{
    scanpage::ScanField field;
    scanpage::SerialScanner serial(field, QStringLiteral("/dev/teilvorrat-kein-scanner"), 9600);
    // A port that does not exist leaves an object that can be asked for the reason; the
    // constructor does not throw.
    EXPECT_FALSE(serial.isOpen());
    EXPECT_FALSE(serial.errorText().isEmpty());
}

} // namespace
