// The inlay editor "Edit the inlay": a tool window that stays on top and changes the
// shared inlay settings as the user works: the kind of inlay (datecode, timecode,
// personal text), the two date formats, the personal templates, the font, its size,
// style and colour, the outline, the alignment, when and how long the inlay shows,
// with a preview of each kind's two lines. Every change is told at once (onChanged)
// so the frame shown is drawn again. Closing it asks to stop editing instead.
// Owned by the window's player, which owns the settings too; UI thread only.
#pragma once

#include "files/item/videoitem.h"
#include "media/inlay/inlaysettings.h"

#include <QWidget>

#include <functional>
#include <optional>

class QButtonGroup;
class QComboBox;
class QFontComboBox;
class QLabel;
class QLineEdit;
class QToolButton;

class InlayEditor final : public QWidget {
public:
    explicit InlayEditor(InlaySettings &inlay, QWidget *parent = nullptr);

    // The editor's personal templates ("texte1", "texte2").
    void setPersonalTemplates(const QString &line1, const QString &line2);
    QString personal1() const;
    QString personal2() const;
    // The file the previews and the personal templates take their values from; none:
    // the present time and the templates as typed.
    void setFile(const VideoItem *file);
    // The controls as the settings are now.
    void showSettings();
    // The two line templates of the kind chosen.
    InlayTemplates templates() const;

    // A setting changed: apply it.
    std::function<void()> onChanged;
    // A kind was chosen: the inlay must be displayed.
    std::function<void()> onDisplayAsked;
    // The alignment changed (already in the settings).
    std::function<void(InlayAlignment alignment)> onAlignment;
    // The window was closed: stop editing.
    std::function<void()> onCloseAsked;

    QButtonGroup &kinds() const { return *kinds_; }
    // The same kinds beside the alignments.
    QButtonGroup &kindCopies() const { return *kindCopies_; }
    QButtonGroup &alignments() const { return *alignments_; }
    QButtonGroup &whens() const { return *whens_; }
    QComboBox &format1() const { return *format1_; }
    QComboBox &format2() const { return *format2_; }
    QLineEdit &personalEdit1() const { return *personal1_; }
    QLineEdit &personalEdit2() const { return *personal2_; }
    QComboBox &fontSize() const { return *size_; }
    QLineEdit &durationEdit() const { return *duration_; }
    QToolButton &borderButton() const { return *border_; }
    QLabel &preview(InlayKind kind) const;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    QWidget *makeTextPage();
    QWidget *makeFontPage();
    QWidget *makeTimingPage();
    void chooseKind(int code);
    void changed();
    void showPreviews();
    void setBorder(int pixels);
    void chooseColor();

    InlaySettings &inlay_;
    // What the previews and templates take from the file, when there is one.
    std::optional<InlayFileTexts> fileTexts_;
    std::optional<DateTime> fileDatecode_;
    QString fileTimecode_;
    bool showing_ = false;  // the controls are being set from the settings

    QButtonGroup *kinds_;
    QButtonGroup *kindCopies_;
    QButtonGroup *alignments_;
    QButtonGroup *whens_;
    QComboBox *format1_;
    QComboBox *format2_;
    QLineEdit *personal1_;
    QLineEdit *personal2_;
    QLabel *previews_[3];
    QFontComboBox *fontName_;
    QComboBox *size_;
    QToolButton *bold_;
    QToolButton *italic_;
    QToolButton *underline_;
    QToolButton *color_;
    QToolButton *border_;
    QLineEdit *duration_;
};
