#pragma once

#include <QLineEdit>

namespace scanpage {

// The field a scanner types into. Qt's line edit drops the control characters and Ctrl keys by which scanners
// deliver the separators of supplier codes, so this one reads the key events itself and keeps GS, RS and EOT
// however they come: as the characters, as Ctrl+] / Ctrl+^ / Ctrl+D (also where a US-layout scanner types them
// into a German layout: Ctrl++ and Ctrl+&), as control pictures or private-use characters. It shows them as
// ␝ ␞ ␄. A scan ends with Enter, Tab or EOT; Escape empties the field.
class ScanField : public QLineEdit
{
    Q_OBJECT

public:
    explicit ScanField(QWidget* parent = nullptr);

    QString scannedText() const { return FText; } // separators as control characters
    void clearScan();
    // A whole scan at once, as a scanner that is not a keyboard delivers it: reported as scanned.
    void deliver(const QString& scan);
    // A part of a scan as a serial scanner sends it: its Enter, Tab or EOT ends the scan.
    void feed(const QString& part) { append(part); }

signals:
    void scanned(const QString& text);
    // A photo dropped on the field, as a picture or a picture file: its codes are read as scans.
    void pictureDropped(const QImage& picture);

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override; // Tab ends a scan before it moves the focus

private:
    void append(const QString& text);
    void finish();
    void show();

    QString FText;
};

} // namespace scanpage
