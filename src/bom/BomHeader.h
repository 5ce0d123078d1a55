#pragma once

#include <QStringList>
#include <array>
#include <optional>

namespace bom {

// The columns a bill of materials may have that the check uses.
enum class BomColumn
{
    Reference,
    Quantity,
    Value,
    Footprint,
    Dnp,
    Mpn,
    Manufacturer,
    OrderNumber,
    Supplier,
    Teilvorrat,
    Comment,     // JLCPCB's name for the value
    Description, // the value where a file has neither (Kitspace)
    Lcsc,        // an LCSC or JLCPCB part number: a supplier order number
    Note,        // a remark, which may say that the part is not fitted
    Count
};

// Which field of a record holds which column; -1 where the file has none.
class BomHeader
{
public:
    // Recognises a header by its names (case ignored, English and German). Empty when the record names no
    // reference column or neither value nor quantity: then it is not the header of a bill of materials.
    static std::optional<BomHeader> recognise(const QStringList& fields);
    // The column a header field or a KiCad field name stands for.
    static std::optional<BomColumn> columnNamed(const QString& name);

    int index(BomColumn column) const { return FIndex[std::size_t(column)]; }
    bool has(BomColumn column) const { return index(column) >= 0; }
    int known() const; // how many columns were recognised
    // The field of `column` in a record, "" where the file has no such column or the record is short.
    QString field(const QStringList& record, BomColumn column) const;

private:
    std::array<int, std::size_t(BomColumn::Count)> FIndex{};
};

} // namespace bom
