/*
 * Formats and reads values by the default QLocale, looked up anew in each call.
 */
#include "db/LocaleText.h"

#include <QLocale>

namespace db::LocaleText {

QString dateTimeFormat()
{
    QString date = QLocale().dateFormat(QLocale::ShortFormat);
    // Short formats of many locales (German among them) have a two-digit year, which hides the century.
    if (!date.contains(QLatin1String("yyyy")))
        date.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    return date + QLatin1String(" HH:mm:ss");
}

QString floatText(double value, int decimals)
{
    QLocale locale;
    // Grouped, a German 1234 would be "1.234", which parseFloat reads as 1.234.
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    if (decimals >= 0)
        return locale.toString(value, 'f', decimals);
    return locale.toString(value, 'g', QLocale::FloatingPointShortest);
}

bool parseFloat(const QString& text, double& value)
{
    const QString trimmed = text.trimmed();
    bool ok = false;
    // A '.' is tried as the decimal point first, then a ',' if there is no '.'; "1.234,5" fails
    // both and is left to the locale.
    value = trimmed.toDouble(&ok);
    if (!ok && !trimmed.contains(u'.'))
        value = QString(trimmed).replace(u',', u'.').toDouble(&ok);
    if (!ok)
        value = QLocale().toDouble(trimmed, &ok);
    return ok;
}

} // namespace db::LocaleText
