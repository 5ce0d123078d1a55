/*
 * Runs a modal open dialog with an extra label in its layout, which is redrawn whenever the
 * highlighted file changes.
 */
#include "ui/PictureFileDialog.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QImageReader>
#include <QLabel>

namespace ui {

namespace {

constexpr int PreviewSize = 160;

// Decodes only a small version of the picture, so large photos preview quickly.
void showPreview(QLabel* preview, const QString& fileName)
{
    QImageReader reader(fileName);
    const QSize size = reader.size();
    // The longer side becomes 160 in either direction: 4000x3000 is read as 160x120, and 40x20
    // grows to 160x80. When the reader cannot tell the size beforehand, the picture is decoded
    // unscaled.
    if (size.isValid())
        reader.setScaledSize(size.scaled(PreviewSize, PreviewSize, Qt::KeepAspectRatio));
    const QImage image = reader.read();
    // A folder or an unreadable file gives a null image; clearing keeps the previous picture from
    // standing beside the wrong name.
    if (image.isNull())
        preview->clear();
    else
        preview->setPixmap(QPixmap::fromImage(image));
}

} // namespace

QString PictureFileDialog::choose(QWidget* parent, const QString& caption, const QString& folder, const QString& filter)
{
    // The preview needs Qt's own dialog: a native one cannot take extra widgets.
    QFileDialog dialog(parent, caption, folder, filter);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setViewMode(QFileDialog::Detail);
    dialog.setSizeGripEnabled(true);

    auto* preview = new QLabel(&dialog);
    preview->setObjectName(QStringLiteral("imgPreview"));
    preview->setFixedSize(PreviewSize, PreviewSize);
    preview->setAlignment(Qt::AlignCenter);
    preview->setFrameShape(QFrame::StyledPanel);
    // The label takes a new column to the right of the existing ones and spans all rows, so none
    // of the dialog's own widgets move.
    if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout()))
        grid->addWidget(preview, 0, grid->columnCount(), grid->rowCount(), 1);
    QObject::connect(&dialog, &QFileDialog::currentChanged, preview,
                     [preview](const QString& fileName) { showPreview(preview, fileName); });

    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

} // namespace ui
