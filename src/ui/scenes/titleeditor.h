// "Edit the title of a scene": a tool window that stays on top, with a template for
// the title and one for the subtitle, the titles they give the scene shown as they
// are typed, and the buttons "Empty", "Studio", "Abort", "All" and "Apply" (Return
// applies, Esc aborts). It
// knows no scene: its owner gives the templates and expands them for the preview.
// Owned by the main window; UI thread only.
#pragma once

#include "scenes/scenetitles.h"

#include <QWidget>

#include <functional>

class QLabel;
class QLineEdit;

// How the title editor was left.
enum class TitleEditorResult { kAbort = 0, kApply = 1, kAll = 2 };

class TitleEditor final : public QWidget {
public:
    explicit TitleEditor(QWidget *parent = nullptr);

    // Shows the window with these templates; the result is Abort until a button says otherwise.
    void open(const SceneTitles &templates);
    SceneTitles templates() const;
    void setTemplates(const SceneTitles &templates);
    TitleEditorResult result() const { return result_; }
    QString previewText() const;

    // The titles that templates give the scene being edited.
    std::function<SceneTitles(const SceneTitles &templates)> preview;
    // The window was closed, by a button or by its title bar, with its result.
    std::function<void(TitleEditorResult result)> onFinished;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void showPreview();
    void finish(TitleEditorResult result);

    QLineEdit *edTitle_;
    QLineEdit *edSubtitle_;
    QLabel *labTitles_;
    TitleEditorResult result_ = TitleEditorResult::kAbort;
};
