#include "bom/CandidateIndex.h"

#include "bom/NameWords.h"
#include "bom/PartValue.h"
#include "db/Rows.h"

#include <algorithm>

namespace bom {

namespace {

// The text as QString::toLower gives it, written into `buffer`: names are nearly always ASCII, which needs no
// memory of its own for each word.
const QString& lowered(QStringView text, QString& buffer)
{
    buffer.resize(text.size());
    QChar* out = buffer.data();
    for (const QChar c : text) {
        if (c.unicode() >= 0x80) {
            buffer = text.toString().toLower();
            return buffer;
        }
        *out++ = c.unicode() >= u'A' && c.unicode() <= u'Z' ? QChar(c.unicode() + (u'a' - u'A')) : c;
    }
    return buffer;
}

void addOnce(PackageIds& ids, int id)
{
    if (std::find(ids.begin(), ids.end(), id) == ids.end())
        ids.push_back(id);
}

// What the BOM looks for, each with an empty list, so that the pass only looks up and appends.
CandidateIndex wantedBy(const std::vector<BomLine>& lines, const PackageNumbers& packages)
{
    CandidateIndex index{{}, {}, PackageSets(packages.size()), {}, {}, {}, {}, {}};
    for (const BomLine& line : lines) {
        const QString value = valueForMatching(line.value);
        for (const QString& name : {value, line.teilvorrat, line.mpn, partNumberBeforeValue(line.value)})
            if (!name.trimmed().isEmpty())
                index.byName[name.trimmed().toLower()];
        if (!value.trimmed().isEmpty())
            index.byWord[value.trimmed().toLower()];
        if (const QString normal = normalisedValue(value); !normal.isEmpty())
            index.byNormal[normal];
    }
    return index;
}

// A new candidate with what the package rules look at of its name: the kinds its first word names, the BOM's
// packages among its words. `key` is reused for every word.
int addCandidate(CandidateIndex& index, const PackageNumbers& packages, int component, QStringView name, QString& key)
{
    const int candidate = int(index.components.size());
    index.components.push_back(component);
    index.kinds.push_back(0);
    index.namePackages.addSet();
    index.stockCases.emplace_back();
    bool first = true;
    for (const QStringView word : name.tokenize(u' ', Qt::SkipEmptyParts)) {
        if (first)
            index.kinds.back() = kindsNamedBy(word);
        first = false;
        writePackageKey(word, key);
        if (const auto id = packages.constFind(key); id != packages.constEnd())
            index.namePackages.add(candidate, *id);
    }
    return candidate;
}

class NamePass
{
public:
    NamePass(CandidateIndex& index, const PackageNumbers& packages) : FIndex(index), FPackages(packages) {}

    void read(int component, QStringView name)
    {
        FHits.clear();
        hit(FIndex.byName, lowered(name, FLower));
        for (const QStringView word : name.tokenize(u' ', Qt::SkipEmptyParts)) {
            hit(FIndex.byWord, lowered(word, FLower));
            // Both spellings: "100n" is found by a line that writes 100n and by one that writes 0,1µF.
            if (word[0].isDigit())
                if (const QString& normal = normalised(word); !normal.isEmpty())
                    hit(FIndex.byNormal, normal);
        }
        if (FHits.isEmpty())
            return;
        const int candidate = addCandidate(FIndex, FPackages, component, name, FKey);
        for (std::vector<int>* list : FHits)
            if (list->empty() || list->back() != candidate) // a name may carry a value twice: "C 100n 0,1µ"
                list->push_back(candidate);
    }

private:
    void hit(QHash<QString, std::vector<int>>& lists, const QString& key)
    {
        if (const auto found = lists.find(key); found != lists.end())
            FHits << &*found;
    }

    // Remembered for each text: the same few values stand in thousands of names.
    const QString& normalised(QStringView word)
    {
        static const QString none;
        if (!mayBeValue(word)) // a part number, unique to its name: not worth remembering
            return none;
        FWord.resize(0);
        FWord.append(word);
        auto found = FNormal.constFind(FWord);
        if (found == FNormal.constEnd())
            found = FNormal.insert(word.toString(), normalisedValue(FWord));
        return *found;
    }

    CandidateIndex& FIndex;
    const PackageNumbers& FPackages;
    QHash<QString, QString> FNormal; // word -> its normalised value, for the words that may be values
    QString FLower, FWord, FKey;     // reused for every word
    QVarLengthArray<std::vector<int>*, 8> FHits;
};

// The candidate of a component. Component numbers are keys the database counted up: a vector indexed by them is
// small and, for a pass over every stock entry, much faster than a hash; a hash only where they lie far apart.
class CandidateOfComponent
{
public:
    explicit CandidateOfComponent(const std::vector<int>& components)
    {
        const auto [lowest, highest] = std::minmax_element(components.begin(), components.end());
        if (lowest != components.end() && *lowest >= 0 && std::size_t(*highest) <= 8 * components.size() + DenseAnyway)
            FDense.assign(std::size_t(*highest) + 1, -1);
        for (std::size_t candidate = 0; candidate < components.size(); ++candidate)
            if (!FDense.empty())
                FDense[std::size_t(components[candidate])] = int(candidate);
            else
                FSparse.insert(components[candidate], int(candidate));
    }

    int operator()(int component) const // -1: none
    {
        if (!FDense.empty())
            return component >= 0 && std::size_t(component) < FDense.size() ? FDense[std::size_t(component)] : -1;
        return FSparse.value(component, -1);
    }

private:
    static constexpr std::size_t DenseAnyway = 65536;
    std::vector<int> FDense;
    QHash<int, int> FSparse;
};

void readPackages(db::Connection& DB, CandidateIndex& index, const PackageNumbers& packages)
{
    forEachRawRow(DB, QStringLiteral("SELECT ID, Bezeichnung, Raster FROM `case`"), [&](const db::RawValue* row) {
        const QString name = rawText(row[1]).trimmed();
        if (name.isEmpty())
            return;
        StockPackage package;
        for (const QString& key : stockPackageKeys(name))
            if (const auto id = packages.constFind(key); id != packages.constEnd())
                addOnce(package.packages, *id);
        package.kindWord = packageKindWord(name);
        package.pitch = std::max(0.0, rawText(row[2]).toDouble());
        index.cases.insert(rawInt(row[0]), package);
    });
}

void addStockCase(CandidateIndex& index, int candidate, int caseId)
{
    if (!index.cases.contains(caseId))
        return;
    std::vector<int>& cases = index.stockCases[std::size_t(candidate)];
    if (std::find(cases.begin(), cases.end(), caseId) == cases.end())
        cases.push_back(caseId);
}

void readStockCases(db::Connection& DB, CandidateIndex& index)
{
    const CandidateOfComponent candidateOf(index.components);
    forEachRawRow(DB, QStringLiteral("SELECT Bauteil_ID, Case_ID FROM bauteillager"), [&](const db::RawValue* row) {
        if (const int candidate = candidateOf(rawInt(row[0])); candidate >= 0)
            addStockCase(index, candidate, rawInt(row[1]));
    });
}

// The keys the BOM looks for, as the word table writes them.
QVariantList wordKeysOf(const CandidateIndex& index)
{
    QVariantList keys;
    for (const auto& [lists, kind] :
         {std::pair(&index.byName, NameWordKeys::Name), std::pair(&index.byWord, NameWordKeys::Word),
          std::pair(&index.byNormal, NameWordKeys::Normal)})
        for (auto key = lists->keyBegin(); key != lists->keyEnd(); ++key)
            keys << QString(QChar(kind) + *key);
    return keys;
}

QHash<QString, std::vector<int>>* listsOf(CandidateIndex& index, QChar kind)
{
    switch (kind.unicode()) {
    case NameWordKeys::Name:
        return &index.byName;
    case NameWordKeys::Word:
        return &index.byWord;
    case NameWordKeys::Normal:
        return &index.byNormal;
    default:
        return nullptr;
    }
}

// The rows of the table of the names' words as they arrive, a word's rows one after the other: its list is looked
// up once, a candidate made at its first row.
class WordRows
{
public:
    WordRows(CandidateIndex& index, const PackageNumbers& packages) : FIndex(index), FPackages(packages) {}

    void read(const db::RawValue* row)
    {
        const QByteArray word =
            row[0].data ? QByteArray::fromRawData(row[0].data, row[0].size) : db::rawText(row[0]).toUtf8();
        if (!FList || word != FWord) {
            FWord = QByteArray(word.constData(), word.size());
            FList = listOf(QString::fromUtf8(FWord));
        }
        if (FList == &FNone)
            return;
        const int component = rawInt(row[1]);
        int& candidate = candidateOf(component);
        if (candidate < 0) {
            candidate = addCandidate(FIndex, FPackages, component, rawText(row[2]), FKey);
            for (const QStringView caseId : rawText(row[3]).tokenize(u',', Qt::SkipEmptyParts))
                addStockCase(FIndex, candidate, caseId.toInt());
        }
        FList->push_back(candidate);
    }

private:
    std::vector<int>* listOf(const QString& word)
    {
        QHash<QString, std::vector<int>>* lists = word.isEmpty() ? nullptr : listsOf(FIndex, word[0]);
        const auto list = lists ? lists->find(word.mid(1)) : QHash<QString, std::vector<int>>::iterator();
        return lists && list != lists->end() ? &*list : &FNone;
    }

    // Component keys are counted up by the database: a vector indexed by them is much faster than a hash for the
    // hundreds of thousands of rows a large BOM reads; a hash for keys far out.
    int& candidateOf(int component)
    {
        if (component >= 0 && component < DenseComponents) {
            if (std::size_t(component) >= FDense.size())
                FDense.resize(std::size_t(component) + 1 + FDense.size() / 2, -1);
            return FDense[std::size_t(component)];
        }
        auto found = FSparse.find(component);
        if (found == FSparse.end())
            found = FSparse.insert(component, -1);
        return *found;
    }

    static constexpr int DenseComponents = 1 << 24;

    CandidateIndex& FIndex;
    const PackageNumbers& FPackages;
    std::vector<int> FDense; // the candidate of a component, -1 for none yet
    QHash<int, int> FSparse;
    QByteArray FWord; // of the rows now arriving
    std::vector<int>* FList = nullptr;
    std::vector<int> FNone; // the list of a word the BOM does not look for
    QString FKey;
};

} // namespace

CandidateIndex readCandidates(db::Connection& DB, const std::vector<BomLine>& lines, const PackageNumbers& packages)
{
    CandidateIndex index = wantedBy(lines, packages);
    NamePass names(index, packages);
    forEachRawRow(DB,
                  QStringLiteral("SELECT ID, Bezeichnung FROM bauteil ORDER BY ") +
                      nameOrder(DB, QStringLiteral("Bezeichnung"), QStringLiteral("ID")),
                  [&](const db::RawValue* row) { names.read(rawInt(row[0]), rawText(row[1])); });
    readPackages(DB, index, packages);
    readStockCases(DB, index);
    return index;
}

CandidateIndex readCandidatesByWords(db::Connection& DB, const std::vector<BomLine>& lines,
                                     const PackageNumbers& packages)
{
    CandidateIndex index = wantedBy(lines, packages);
    readPackages(DB, index, packages);
    WordRows rows(index, packages);
    // Each key's rows in the order of the names, as the pass over every name meets them.
    forEachRawRowIn(DB,
                    QStringLiteral("SELECT Wort, Bauteil_ID, Name, Faelle FROM bauteil_wort WHERE Wort IN (%1) ORDER "
                                   "BY Wort, ") +
                        nameOrder(DB, QStringLiteral("Name"), QStringLiteral("Bauteil_ID")),
                    wordKeysOf(index), [&](const db::RawValue* row) { rows.read(row); });
    return index;
}

} // namespace bom
