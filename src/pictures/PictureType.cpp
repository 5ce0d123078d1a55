/*
 * Derives a picture's type tag from the file name's last suffix: "scan.old.jpeg" gives "jpeg" as
 * placeholder and "JPEG" once stored.
 */
#include "pictures/PictureType.h"

#include <QFileInfo>

namespace pictures {

QString PictureType::filePlaceholder(const QString& fileName)
{
    return QFileInfo(fileName).suffix().left(10);
}

QString PictureType::fileStored(const QString& fileName)
{
    QString tag = filePlaceholder(fileName);
    for (QChar& c : tag)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 'a' + 'A');
    return tag;
}

} // namespace pictures
