#include "groceryprogram.h"

#include "core/database.h"
#include "frmform1.h"
#include "frmintro.h"
#include "groceryschema.h"
#include "ui/splash.h"

#include <QTimer>

GroceryProgram::GroceryProgram(QString databasePath, QObject* parent)
    : QObject(parent), m_databasePath(std::move(databasePath))
{
    if (m_databasePath.isEmpty())
        m_databasePath = Database::pathInProgramFolder(groceryDatabaseSpec().fileName);
    setSavedQuantity(0);
}

GroceryProgram::~GroceryProgram()
{
    delete m_form1;
}

FrmForm1* GroceryProgram::masterList() const
{
    return m_form1;
}

void GroceryProgram::start()
{
    // The splash opens where its design puts it; its time up, it loads the intro.
    auto* splash = new FrmWendle(false, [this] {
        auto* intro = new FrmIntro([this](FrmIntro* shown) { loadMasterList(shown); });
        intro->load();
    });
    splash->load();
}

FrmForm1* GroceryProgram::loadMasterList(FrmIntro* intro)
{
    auto* form = new FrmForm1(m_databasePath);
    form->setAttribute(Qt::WA_DeleteOnClose);
    m_form1 = form;
    connect(form, &FrmForm1::unloaded, this, [this] { end(0); });
    if (!form->create(intro)) {
        // The user has been told what is wrong with the file; the run ends without it.
        m_startFailed = true;
        form->close();
        end(1);
        return nullptr;
    }
    return form;
}

void GroceryProgram::end(int exitCode)
{
    if (m_exitCode)
        return;
    // A failed start stays a failure however its window then goes.
    m_exitCode = m_startFailed ? 1 : exitCode;
    Q_EMIT ended(*m_exitCode);
}
