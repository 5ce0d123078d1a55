#pragma once

#include <QHash>
#include <QString>
#include <QTranslator>

// Translates Qt's own texts (dialog buttons, its messages) from a gettext catalogue: every msgid with a
// non-empty msgstr replaces that source text, whatever its context.
class PoTranslator : public QTranslator
{
public:
    bool loadPo(const QString& fileName); // false when the file cannot be read or holds no translation

    QString translate(const char* context, const char* sourceText, const char* disambiguation = nullptr,
                      int n = -1) const override;
    bool isEmpty() const override { return FTexts.isEmpty(); }

private:
    QHash<QString, QString> FTexts;
};
