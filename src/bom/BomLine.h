#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace bom {

// One line of a bill of materials as read from the file, before it meets the inventory.
struct BomLine
{
    int fileLine = 0;       // where the line starts in the file, counted from 1
    QStringList references; // expanded: "R1-R3" is R1, R2, R3
    int quantity = 0;       // per board: the quantity column where present, else the references counted
    QString value;
    QString footprint;
    QString mpn;
    QString manufacturer;
    QString orderNumber;
    QString supplier;
    QString teilvorrat; // our component named explicitly
    bool dnp = false;
    QStringList warnings;
};

// A whole file: its lines in file order and the name of the layout it was recognised as.
struct BomFile
{
    QString fileName;
    QString layout;
    std::vector<BomLine> lines;
};

} // namespace bom
