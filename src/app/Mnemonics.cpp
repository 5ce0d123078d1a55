/*
 * Puts the & of an Alt key into tab captions, working on plain strings first and then on the tab
 * widgets. One set of taken letters, in lower case, runs through all the widgets, so their order
 * decides who gets a letter.
 */
#include "app/Mnemonics.h"

#include <QSet>
#include <QTabWidget>

QChar mnemonicOf(const QString& caption)
{
    const int at = int(caption.indexOf(u'&'));
    return at >= 0 && at + 1 < caption.size() ? caption[at + 1].toLower() : QChar();
}

QStringList withMnemonics(const QStringList& captions, QSet<QChar>& taken)
{
    // Marks already present are reserved first, so that an earlier caption cannot take the letter
    // of a later one.
    for (const QString& caption : captions)
        if (!mnemonicOf(caption).isNull())
            taken.insert(mnemonicOf(caption));
    QStringList result;
    for (const QString& caption : captions) {
        QString marked = caption;
        if (mnemonicOf(caption).isNull())
            for (int i = 0; i < caption.size(); ++i) {
                // Digits and spaces are passed over. A caption whose letters are all taken stays
                // unmarked.
                const QChar letter = caption[i].toLower();
                if (letter.isLetter() && !taken.contains(letter)) {
                    taken.insert(letter);
                    marked.insert(i, u'&');
                    break;
                }
            }
        result << marked;
    }
    return result;
}

void giveMnemonics(const QList<QTabWidget*>& tabWidgets, QSet<QChar> taken)
{
    for (QTabWidget* tabs : tabWidgets) {
        QStringList captions;
        for (int i = 0; i < tabs->count(); ++i)
            captions << tabs->tabText(i);
        // The set grows from one widget to the next; being a copy, it leaves the caller's set
        // unchanged.
        const QStringList marked = withMnemonics(captions, taken);
        for (int i = 0; i < tabs->count(); ++i)
            tabs->setTabText(i, marked[i]);
    }
}
