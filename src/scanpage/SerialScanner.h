#pragma once

#include <QObject>
#include <QSerialPort>
#include <QStringDecoder>

namespace scanpage {

class ScanField;

// A scanner in USB serial mode, read directly: it delivers the raw bytes of a code whatever the keyboard layout,
// separators included, and each scan goes to the scan field as if typed. Set in the INI file ([Scanner] Seriell,
// Baud); without it the scanner is a keyboard.
class SerialScanner : public QObject
{
    Q_OBJECT

public:
    SerialScanner(ScanField& field, const QString& port, int baud, QObject* parent = nullptr);

    bool isOpen() const { return FPort.isOpen(); }
    QString errorText() const { return FPort.errorString(); }

private:
    void read();

    ScanField& FField;
    QSerialPort FPort;
    QStringDecoder FDecoder{QStringDecoder::Utf8}; // keeps a character split between two reads
};

} // namespace scanpage
