// Pictures of photo size in the real main window, 4000 x 3000 and 8000 x 6000: pasting a JPEG file into a
// component (decode, encode as PNG, store), and moving between two components that both have such a picture
// (query, decode, fit); each against a bare Qt function doing the picture work alone (load the file and write
// PNG; decode the stored PNG). Prints the JPEG's and the stored PNG's sizes.
//   bench_pictures

#include "app/fMain.h"
#include "core/ProgramFile.h"
#include "core/uErrMessages.h"
#include "pictures/OwnerPicture.h"
#include "support/BestOf.h"
#include "support/OffscreenApplication.h"
#include "ui/Dialogs.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

namespace {

constexpr int Runs = 3;

// The file dialog answers with the photo named in `photo`; nothing else may ask.
class PhotoDialogs : public ui::DialogProvider
{
public:
    QString photo;
    ui::MsgButton messageDlg(const QString&, const QString& text, ui::MsgKind, ui::MsgButtons) override
    {
        std::fprintf(stderr, "unexpected dialog: %s\n", qPrintable(text));
        return ui::mbNone;
    }
    void showMessage(const QString& text) override
    {
        std::fprintf(stderr, "unexpected message: %s\n", qPrintable(text));
    }
    QString openFileName(const QString&, const QString&, const QString&) override { return {}; }
    QString openExistingFile(const QString&, const QString&, const QString&) override { return {}; }
    QString openPictureName(const QString&, const QString&, const QString&) override { return photo; }
    QString saveFileName(const QString&, const QString&, const QString&, const QString&) override { return {}; }
    ui::VersionChoice chooseVersion(const ui::VersionComparison&) override
    {
        std::fprintf(stderr, "unexpected version choice\n");
        return ui::VersionChoice::Keep;
    }
};

// A photo-like picture: smooth shapes with sensor noise, as a camera gives, saved as JPEG at quality 90. Each
// seed gives another picture.
QByteArray makePhoto(const QSize& size, int seed)
{
    QImage image(size, QImage::Format_RGB32);
    const int scale = size.width() / 4000;
    QPainter painter(&image);
    QLinearGradient sky(0, 0, 0, size.height());
    sky.setColorAt(0, QColor(70, 120, 200));
    sky.setColorAt(1, QColor(230, 210, 160));
    painter.fillRect(image.rect(), sky);
    for (int i = 0; i < 40; ++i) {
        painter.setBrush(QColor::fromHsv((i * 37) % 360, 120, 200));
        painter.drawEllipse(QPoint((i * 733 + seed * 1000) % 4000, (i * 491) % 3000) * scale, (150 + i * 7) * scale,
                            (120 + i * 5) * scale);
    }
    painter.end();
    quint32 state = 4711 + seed;
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            state = state * 1664525u + 1013904223u;
            const int n = int(state >> 29) - 4; // -4 .. 3
            const QRgb p = line[x];
            line[x] = qRgb(std::clamp(qRed(p) + n, 0, 255), std::clamp(qGreen(p) + n, 0, 255),
                           std::clamp(qBlue(p) + n, 0, 255));
        }
    }
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 90);
    return jpeg;
}

void writeFile(const QString& name, const QByteArray& bytes)
{
    QFile file(name);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(name));
}

// Pastes photos of one size into the two components in turn and moves between them.
void measure(TfrmMain& frm, PhotoDialogs& fileDialog, const QTemporaryDir& dir, const QSize& size)
{
    const QString prefix = QStringLiteral("photo%1x%2-").arg(size.width()).arg(size.height());
    // Two different photos, so that moving between the components decodes each time.
    const QStringList photos{dir.filePath(prefix + QStringLiteral("1.jpg")),
                             dir.filePath(prefix + QStringLiteral("2.jpg"))};
    const QByteArray jpeg = makePhoto(size, 0);
    writeFile(photos[0], jpeg);
    writeFile(photos[1], makePhoto(size, 1));
    pictures::OwnerPicture& picture = *frm.picBauteil;

    int component = 0;
    const double paste = bench::bestMs(Runs, [&] {
        fileDialog.photo = photos[component % 2];
        frm.qBauteil.moveTo(component++ % 2);
        picture.mnEinfuegenFile->trigger();
    });
    const double barePaste = bench::bestMs(Runs, [&] {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        QImage(photos[0]).save(&buffer, "PNG");
    });
    const QByteArray stored = frm.qFoto.fieldByName(QStringLiteral("Bild")).asBytes();

    const double move = bench::bestMs(Runs, [&] { frm.qBauteil.moveTo(component++ % 2); });
    const double bareMove = bench::bestMs(Runs, [&] { QImage::fromData(stored); });
    const QSize shown = picture.place().pictureSize();

    std::printf("photo %dx%d: JPEG file %lld bytes, stored PNG %lld bytes\n", shown.width(), shown.height(),
                static_cast<long long>(jpeg.size()), static_cast<long long>(stored.size()));
    std::printf("  paste from file: window %.1f ms, bare load + PNG write %.1f ms, ratio %.2f (goal <= 1.5)\n", paste,
                barePaste, paste / barePaste);
    std::printf("  move between two components: window %.1f ms, bare PNG decode %.1f ms, ratio %.2f (goal <= 1.5)\n",
                move, bareMove, move / bareMove);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    bench::OffscreenApplication app(argc, argv);
    QTemporaryDir dir;
    core::ProgramFile::setPath(dir.filePath(QStringLiteral("teilvorrat")));
    writeFile(dir.filePath(QStringLiteral("teilvorrat.ini")),
              ("[DB]\nProtocol=sqlite-3\nHostName= \nPort=0\nDatabase=" + dir.filePath(QStringLiteral("bench.db")) +
               "\nUser= \nPassword= \n")
                  .toUtf8());
    auto dialogs = std::make_unique<PhotoDialogs>();
    PhotoDialogs& fileDialog = *dialogs;
    ui::Dialogs::setProvider(std::move(dialogs));
    uErrMessages::Initialize();

    auto frm = std::make_unique<TfrmMain>();
    frm->show();
    frm->tmrBackgroundTimer();
    for (const char* name : {"Foto A", "Foto B"}) {
        frm->qBauteil.append();
        frm->qBauteil.fieldByName(QStringLiteral("Bezeichnung")).setAsString(QString::fromUtf8(name));
        frm->qBauteil.post();
    }
    for (const QSize& size : {QSize(4000, 3000), QSize(8000, 6000)})
        measure(*frm, fileDialog, dir, size);
    frm.reset();
    uErrMessages::Finalize();
    ui::Dialogs::setProvider(nullptr);
    return 0;
}
