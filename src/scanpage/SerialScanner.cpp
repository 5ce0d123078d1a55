#include "scanpage/SerialScanner.h"

#include "scanpage/ScanField.h"
#include "ui/Guard.h"

namespace scanpage {

SerialScanner::SerialScanner(ScanField& field, const QString& port, int baud, QObject* parent)
    : QObject(parent), FField(field)
{
    FPort.setPortName(port);
    FPort.setBaudRate(baud);
    connect(&FPort, &QSerialPort::readyRead, this, ui::guarded(this, [this] { read(); }));
    FPort.open(QIODevice::ReadOnly);
}

void SerialScanner::read()
{
    // Scanners send the code's bytes as they are: UTF-8 where a code holds more than ASCII.
    FField.feed(FDecoder.decode(FPort.readAll()));
}

} // namespace scanpage
