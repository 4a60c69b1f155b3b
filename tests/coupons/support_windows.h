#pragma once

#include "couponprogram.h"
#include "frmmain.h"
#include "support_coupons.h"

#include <QLabel>
#include <QPointer>
#include <QTemporaryDir>

#include <memory>

class CouponEditor;

// A coupon program on a fixture file in a temporary folder, started at its main window.
class ProgramFixture {
public:
    ProgramFixture();
    ~ProgramFixture();

    // Writes the file and creates the main window on it; false when either fails.
    bool start(const QList<FixtureCoupon>& coupons, const QList<FixtureHistory>& history = {},
               const QStringList& statements = {});

    QString path() const { return m_path; }
    CouponProgram& program() { return *m_program; }
    FrmMain* main() const { return m_main; }
    ProgramVariables& vars() { return m_program->variables(); }
    CouponEditor* editor() const;

    // Controls of the main window, or of the open editor, by object name.
    template <typename T = QWidget> T* control(const QString& name) const
    {
        return m_main->findChild<T*>(name);
    }
    template <typename T = QWidget> T* editorControl(const QString& name) const;
    QString caption(const QString& name) const; // of a main window label
    bool enabled(const QString& name) const { return control(name)->isEnabled(); }

    void clickPicture(int number);
    void click(const QString& name);       // a main window button or check box
    void clickEditor(const QString& name); // a button or check box of the editor
    void clickOption(const QString& group, int index);
    void type(const QString& box, const QString& text); // into an editor box, replacing it

    QList<QVariantMap> coupons() const;
    QList<QVariantMap> history() const;

    // The six controls that follow whether a coupon is current.
    static QStringList couponControls();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_path;
    std::unique_ptr<CouponProgram> m_program;
    QPointer<FrmMain> m_main;
};

template <typename T> T* ProgramFixture::editorControl(const QString& name) const
{
    QWidget* window = m_program->editor();
    return window ? window->findChild<T*>(name) : nullptr;
}

// The start of every window test: dialogs answered ahead, the activation forgotten, a fixed day.
void startWindowTest(QDate today);
void endWindowTest();
