#include "ui/panels/riffreportwindow.h"

#include "base/localtime.h"
#include "base/rtfwriter.h"
#include "base/taggedtext.h"
#include "ui/closeonescape.h"
#include "ui/windowadjustment.h"
#include "ui/taggedtextview.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontInfo>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>

#include <memory>

namespace {

// Room for the widest lines of a report and a screenful of them.
constexpr int kVisibleColumns = 62;
constexpr int kVisibleLines = 36;

struct SaveChoice {
    const char *filter;
    const char *suffix;  // given to a name typed without one
};

// The filters are translated where the dialog shows them.
const SaveChoice kRichText{QT_TRANSLATE_NOOP("RiffReportWindow", "Rich text files (*.rtf)"), "rtf"};
const SaveChoice kText{QT_TRANSLATE_NOOP("RiffReportWindow", "Txt files(*.txt)"), "txt"};
const SaveChoice kChoices[] = {kRichText,
                               {QT_TRANSLATE_NOOP("RiffReportWindow", "Log files (*.log)"), "log"},
                               kText,
                               {QT_TRANSLATE_NOOP("RiffReportWindow", "All files (*.*)"), nullptr}};

// The font the saved rich text names, whatever the screen shows: word processors line the report
// up in Courier New or the fixed-pitch font they put in its place, and LibreOffice keeps runs of
// spaces one space wide only in a Courier font.
const QString kRichTextFont = QStringLiteral("Courier New");

// The desktop's fixed-pitch font, so that the report's columns line up on screen; where the
// desktop's choice is not fixed-pitch, DejaVu Sans Mono, which the install script installs.
// Its size is that of the window's other text, which a larger desktop font enlarges.
QFont reportFont(const QFont &text)
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    if (!QFontInfo(font).fixedPitch()) {
        font.setFamily(QStringLiteral("DejaVu Sans Mono"));
        font.setStyleHint(QFont::TypeWriter);
        font.setFixedPitch(true);
    }
    if (text.pointSizeF() > 0)
        font.setPointSizeF(text.pointSizeF());
    else
        font.setPixelSize(text.pixelSize());
    return font;
}

}  // namespace

RiffReportWindow::RiffReportWindow(QWidget *parent, Builder build) : QWidget(parent, Qt::Window), build_(std::move(build))
{
    setWindowTitle(tr("Analyse an AVI file"));
    view_ = new TaggedTextView(this);
    view_->setFont(reportFont(view_->font()));
    view_->setLineWrapMode(QTextEdit::NoWrap);
    view_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    const QFontMetrics metrics(view_->font());
    view_->setMinimumSize(metrics.horizontalAdvance(QString(kVisibleColumns, u'-')) + 2 * view_->frameWidth()
                              + view_->verticalScrollBar()->sizeHint().width()
                              + 2 * static_cast<int>(view_->document()->documentMargin()),
                          metrics.lineSpacing() * 12);

    richText_ = new QCheckBox(tr("rich text"), this);
    richText_->setChecked(true);
    save_ = new QPushButton(tr("Save"), this);
    save_->setToolTip(tr("Save a  LOG file..."));
    save_->setEnabled(false);
    close_ = new QPushButton(tr("Close"), this);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(richText_);
    buttons->addStretch();
    buttons->addWidget(save_);
    buttons->addWidget(close_);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(view_, 1);
    layout->addLayout(buttons);
    resize(sizeHint().width(), metrics.lineSpacing() * kVisibleLines);

    connect(save_, &QPushButton::clicked, this, [this] { askAndSave(); });
    connect(close_, &QPushButton::clicked, this, [this] { close(); });
    closeOnEscape(this);
}

RiffReportWindow::~RiffReportWindow()
{
    cancelWalk();
}

void RiffReportWindow::cancelWalk()
{
    cancel_ = true;
    if (thread_.joinable())
        thread_.join();
}

void RiffReportWindow::showRiffReport(const QString &path)
{
    cancelWalk();
    path_ = QFileInfo(path).absoluteFilePath();
    setWindowTitle(tr("Header of the file %1").arg(path_));
    save_->setEnabled(false);
    view_->setRichText({});
    cancel_ = false;
    walking_ = true;
    const uint64_t walk = ++walk_;
    thread_ = std::thread([this, walk, path = path_] {
        RiffReport report = build_(path, currentDateTime(), [this] { return cancel_.load(); });
        QMetaObject::invokeMethod(
            this, [this, walk, report = std::move(report)] { showReport(walk, report); }, Qt::QueuedConnection);
    });
    if (!isVisible())
        adjustForm(this);
    show();
    raise();
    activateWindow();
}

void RiffReportWindow::showReport(uint64_t walk, const RiffReport &report)
{
    if (walk != walk_)
        return;
    walking_ = false;
    if (!report.error.isEmpty()) {
        view_->setRichText(QStringLiteral("<COLOR Red>") + escapeTags(report.error) + QStringLiteral("</COLOR>"));
    } else {
        view_->setRichText(riffReportText(report));
        save_->setEnabled(true);
    }
}

void RiffReportWindow::closeEvent(QCloseEvent *event)
{
    // The walk ends at its next chunk; the window only hides.
    cancel_ = true;
    QWidget::closeEvent(event);
}

TextFileWrite RiffReportWindow::saveReport(const QString &path) const
{
    if (QFileInfo(path).suffix().compare(QLatin1String(kRichText.suffix), Qt::CaseInsensitive) == 0) {
        // The report's own colours, as on a light page, whatever the screen's palette.
        const std::unique_ptr<QTextDocument> saved = view_->pageDocument();
        QTextCursor everything(saved.get());
        everything.select(QTextCursor::Document);
        QTextCharFormat family;
        family.setFontFamilies(QStringList{kRichTextFont});
        everything.mergeCharFormat(family);
        QFont font = saved->defaultFont();
        font.setFamily(kRichTextFont);
        saved->setDefaultFont(font);
        return writeTextFileSystem(path, QString::fromLatin1(documentToRtf(*saved)));
    }
    return writeTextFileSystem(path, splitLines(parseTaggedText(view_->richText()).shown));
}

void RiffReportWindow::askAndSave()
{
    const bool rich = richText_->isChecked();
    const SaveChoice &proposed = rich ? kRichText : kText;
    const QFileInfo analysed(path_);
    QFileDialog dialog(this, save_->text(),
                       analysed.dir().filePath(analysed.completeBaseName() + u'.' + QLatin1String(proposed.suffix)));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    QStringList filters;
    for (const SaveChoice &choice : kChoices)
        filters << tr(choice.filter);
    dialog.setNameFilters(filters);
    dialog.selectNameFilter(tr(proposed.filter));
    dialog.setDefaultSuffix(QLatin1String(proposed.suffix));
    connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog, &proposed](const QString &filter) {
        for (const SaveChoice &choice : kChoices)
            if (filter == tr(choice.filter))
                dialog.setDefaultSuffix(QLatin1String(choice.suffix ? choice.suffix : proposed.suffix));
    });
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const TextFileWrite written = saveReport(dialog.selectedFiles().first());
    QApplication::restoreOverrideCursor();
    if (!written.ok)
        QMessageBox::warning(this, windowTitle(), written.error);
}
