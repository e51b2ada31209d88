/*
 * Builds a catalogue file of DV recordings that grows one video at a time across a run.
 * exportCatalogue takes the format from its switch or else from the preferences. It keeps the
 * catalogue's path and the recordings so far in the table's catalogue-in-progress state, and
 * starts both afresh at the run's first DV file or when the format's extension changes. It then
 * reads the item's recordings, appends them and rewrites the whole file: CSV through
 * catalogueHeader and catalogueLine, or the other four formats through catalogueTable and
 * writeOfficeTable. Any read or write failure is thrown as std::runtime_error, and a written file
 * is reported to the engine through noteWritten.
 */
#include "commands/work/cataloguework.h"

#include "base/fileio/atomicfile.h"
#include "commands/engine/commandengine.h"
#include "commands/table/commandtable.h"
#include "commands/table/destinations.h"
#include "commands/work/filerequirements.h"
#include "commands/work/nametemplates.h"
#include "files/tape/recordingcatalogue.h"
#include "scenes/office/officetable.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <stdexcept>

namespace {

// The run begins its catalogue at the first of its files the row takes.
bool firstTaken(const CommandEngine &ce, const ListItem *item, const Preferences &preferences)
{
    // Walks the engine's files in their order and stops at the first DV one, so the item counts as
    // first only if it is reached before any other DV file. Example: with files a (not DV), b (DV)
    // and c (DV), for b the loop passes a and finds b, giving true; for c it stops at b, giving
    // false.
    for (const auto &[path, file] : ce.files) {
        if (file.get() == item)
            return true;
        if (requirement::isDv(file.get(), preferences))
            return false;
    }
    // No DV file was met and the item was not among the files, so it is treated as first and the
    // catalogue starts afresh.
    return true;
}

// By the preferences' numbering.
constexpr const char *kExtensions[] = {"csv", "ods", "xlsx", "odt", "docx"};
// Parallel to kExtensions, index for index: 2 (xlsx) gives Excel and 4 (docx) gives Word.
constexpr OfficeFormat kOfficeFormats[] = {OfficeFormat::Calc, OfficeFormat::Calc, OfficeFormat::Excel, OfficeFormat::Writer,
                                           OfficeFormat::Word};

// The catalogue as an office table: one row a recording, its dates, frames, duration and
// sound as the typed cells a spreadsheet sorts and filters.
OfficeTable catalogueTable(const std::vector<std::pair<QString, Recording>> &recordings)
{
    OfficeTable sheet;
    sheet.title = QStringLiteral("Catalogue of recordings");
    sheet.sheetName = QStringLiteral("Recordings");
    sheet.headings = {QStringLiteral("File"),           QStringLiteral("First frame"),  QStringLiteral("Last frame"),
                      QStringLiteral("Frames"),         QStringLiteral("Start"),        QStringLiteral("End"),
                      QStringLiteral("Duration (s)"),   QStringLiteral("Start timecode"), QStringLiteral("End timecode"),
                      QStringLiteral("TV system"),      QStringLiteral("Aspect"),       QStringLiteral("Sound rate (Hz)"),
                      QStringLiteral("Sound bits"),     QStringLiteral("Sound channels")};
    // Empty text becomes an empty cell rather than a cell holding an empty string; a missing date
    // or missing sound below is treated the same way.
    const auto text = [](const QString &value) { return value.isEmpty() ? SheetCell{} : SheetCell{value}; };
    const auto date = [](const std::optional<DateTime> &value) { return value ? SheetCell{SheetDateTime{*value}} : SheetCell{}; };
    // field is a pointer to a member of DvAudioFormat, so one lambda serves rate, bits and
    // channels; a recording without audio gets an empty cell in all three.
    const auto sound = [](const Recording &r, int DvAudioFormat::*field) {
        return r.audio ? SheetCell{static_cast<double>((*r.audio).*field)} : SheetCell{};
    };
    // The duration is rounded to milliseconds: 12.34567 s times 1000 is 12345.67, which rounds to
    // 12346 and becomes 12.346.
    for (const auto &[path, r] : recordings)
        sheet.rows.push_back({SheetCell{path}, SheetCell{static_cast<double>(r.firstFrame)},
                              SheetCell{static_cast<double>(r.lastFrame)}, SheetCell{static_cast<double>(r.frames())},
                              date(r.start), date(r.end), SheetCell{std::round(r.durationSeconds() * 1000) / 1000},
                              text(recordingTimecodeText(r.startTimecode)), text(recordingTimecodeText(r.endTimecode)),
                              text(recordingSystemText(r.is525)), text(recordingAspectText(r.wide)),
                              sound(r, &DvAudioFormat::rate), sound(r, &DvAudioFormat::bits), sound(r, &DvAudioFormat::channels)});
    return sheet;
}

}  // namespace

std::optional<int32_t> catalogueFormatFromText(const QString &text)
{
    // Case and surrounding spaces are ignored: " XLSX " becomes "xlsx" and returns 2, its position
    // in kExtensions, while an unknown word such as "xls" gives nullopt.
    const QString word = text.trimmed().toLower();
    for (int32_t format = 0; format < static_cast<int32_t>(std::size(kExtensions)); ++format)
        if (word == QLatin1String(kExtensions[format]))
            return format;
    return std::nullopt;
}

namespace cataloguework {

void exportCatalogue(CommandTable &table, ListItem *item, const QString &, const QStringList &params, CommandEngine &ce, int)
{
    const Preferences preferences = table.preferences();
    // An empty or blank switch falls back to the preferences' number, which must pass the same
    // range test as a parsed word.
    const QString value = params.value(0).trimmed();
    const std::optional<int32_t> chosen = value.isEmpty() ? std::optional<int32_t>(preferences.catalogueFormat)
                                                          : catalogueFormatFromText(value);
    // Rejects an unknown word, and also a preference number outside 0 to 4, before either one
    // indexes kExtensions or kOfficeFormats. When the number came from the preferences, the quoted
    // value in the message is empty.
    if (!chosen || *chosen < 0 || *chosen >= static_cast<int32_t>(std::size(kExtensions)))
        throw std::runtime_error(
            QCoreApplication::translate("CatalogueWork",
                                        "\"%1\" names no kind of catalogue: give csv, ods, xlsx, odt or docx.")
                .arg(value)
                .toStdString());
    // For example, format 1 gives ".ods".
    const QString extension = u'.' + QLatin1String(kExtensions[*chosen]);

    CommandTable::CatalogueInProgress &catalogue = table.catalogue();
    // A new catalogue is started in three cases: this is the run's first DV file, no catalogue
    // exists yet, or the format changed since the last file. For example, a path ending in .csv
    // fails endsWith when xlsx is chosen, so a new file is begun and the old one stays as it was
    // last written.
    if (firstTaken(ce, item, preferences) || catalogue.path.isEmpty() || !catalogue.path.endsWith(extension)) {
        // Only the folder of the item's usual destination is kept; the name is always "catalogue"
        // plus the extension, passed through freeName.
        const QString folder =
            QFileInfo(makeDestination(item->path, extension, preferences.saveInSameFolder, preferences.folderWhereToSave))
                .absolutePath();
        catalogue.path = freeName(folder + QStringLiteral("/catalogue") + extension);
        catalogue.recordings.clear();
    }
    // Recordings are gathered locally and appended only once the read succeeds, so a file that
    // fails partway adds none of its recordings to the catalogue.
    std::vector<std::pair<QString, Recording>> found;
    const std::optional<QString> unreadable =
        readRecordings(item->path, [&](const Recording &recording) { found.emplace_back(item->path, recording); });
    if (unreadable)
        throw std::runtime_error(unreadable->toStdString());
    catalogue.recordings.insert(catalogue.recordings.end(), found.begin(), found.end());

    // Every call rewrites the whole file from all the recordings gathered so far, not only this
    // item's.
    std::optional<QString> failure;
    if (*chosen == 0) {
        std::string lines = catalogueHeader(CatalogueFormat::kCsv);
        for (const auto &[path, recording] : catalogue.recordings)
            lines += catalogueLine(path, recording, CatalogueFormat::kCsv);
        failure = writeFileAtomically(catalogue.path, QByteArray::fromStdString(lines));
    } else {
        failure = writeOfficeTable(catalogueTable(catalogue.recordings), kOfficeFormats[*chosen], catalogue.path);
    }
    if (failure)
        throw std::runtime_error(failure->toStdString());
    // Reached only after a successful write, because any failure has already been thrown above.
    ce.noteWritten(catalogue.path);
}

}  // namespace cataloguework
