#include "bom/CheckTable.h"

#include "bom/BomCheck.h"

#include <algorithm>

namespace bom {

namespace {

QString number(const CheckLine& line, int value)
{
    return line.match.component && line.counted() ? QString::number(value) : QString();
}

QString csvField(const QString& text)
{
    if (!text.contains(u',') && !text.contains(u'"') && !text.contains(u'\n') && !text.contains(u'\r'))
        return text;
    return u'"' + QString(text).replace(QStringLiteral("\""), QStringLiteral("\"\"")) + u'"';
}

} // namespace

std::vector<QStringList> checkTable(const BomCheck& check)
{
    std::vector<QStringList> rows = {{"Pos", "Referenzen", "Wert", "Footprint", "Bauteil", "je Platine",
                                      QStringLiteral("für %1").arg(check.boards()), "Lager", "Kisten", "bestellt",
                                      "fehlt", "zu bestellen", "Status"}};
    for (const CheckLine& line : check.lines())
        rows.push_back({QString::number(line.position), line.bom.references.join(u','), line.bom.value,
                        line.bom.footprint, line.componentName, QString::number(line.bom.quantity),
                        number(line, line.needed), number(line, line.inStock), line.placesText(),
                        number(line, line.onOrder), number(line, line.shortBy), number(line, line.toOrder),
                        statusText(line.status)});
    return rows;
}

QString csvText(const std::vector<QStringList>& rows)
{
    QString text;
    for (const QStringList& row : rows) {
        QStringList fields;
        for (const QString& field : row)
            fields << csvField(field);
        text += fields.join(u',') + u'\n';
    }
    return text;
}

QString alignedText(const std::vector<QStringList>& rows)
{
    std::vector<qsizetype> widths;
    for (const QStringList& row : rows)
        for (qsizetype i = 0; i < row.size(); ++i) {
            widths.resize(std::max<std::size_t>(widths.size(), std::size_t(i) + 1));
            widths[std::size_t(i)] = std::max(widths[std::size_t(i)], row[i].size());
        }
    QString text;
    for (const QStringList& row : rows) {
        QStringList cells;
        for (qsizetype i = 0; i < row.size(); ++i)
            cells << (i + 1 < row.size() ? row[i].leftJustified(widths[std::size_t(i)]) : row[i]);
        text += cells.join(QStringLiteral("  ")) + u'\n';
    }
    return text;
}

} // namespace bom
