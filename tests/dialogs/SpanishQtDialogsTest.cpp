/*
 * Checks that, once InstallSpanishQtTexts has run, Qt's own file and font dialogs show none of the
 * captions listed in kEnglish. It also checks that a file dialog with SpanishFileDates attached
 * writes modification dates as dd/MM/yyyy hh:mm, and that SpanishFontStyles shows style names in
 * Spanish. ShownTexts gathers the visible captions, fields, combo entries, list cells and headings
 * of a window, and EnglishAmong keeps those that match the list.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFontDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QStyledItemDelegate>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

#include "framework/forms/dialogs/SpanishFileDates.h"
#include "framework/forms/dialogs/SpanishFontStyles.h"
#include "framework/util/SpanishQtTexts.h"

using namespace Qt::StringLiterals;

namespace {

// Captions Qt's dialogs show when nothing translates them.
const QStringList kEnglish = {u"Folder"_s,
                              u"File"_s,
                              u"Look in:"_s,
                              u"File name:"_s,
                              u"Files of type:"_s,
                              u"Open"_s,
                              u"Cancel"_s,
                              u"Back"_s,
                              u"Forward"_s,
                              u"Parent Directory"_s,
                              u"Detail View"_s,
                              u"List View"_s,
                              u"Create New Folder"_s,
                              u"Name"_s,
                              u"Size"_s,
                              u"Type"_s,
                              u"Date Modified"_s,
                              u"Kind"_s,
                              u"Font"_s,
                              u"Font style"_s,
                              u"Effects"_s,
                              u"Strikeout"_s,
                              u"Underline"_s,
                              u"Sample"_s,
                              u"Writing System"_s,
                              u"Any"_s,
                              u"Bold"_s,
                              u"Italic"_s,
                              u"Book"_s,
                              u"Regular"_s,
                              u"Oblique"_s,
                              u"Bold Italic"_s,
                              u"Bold Oblique"_s,
                              u"Condensed"_s,
                              u"OK"_s,
                              u"Computer"_s,
                              u"My Computer"_s,
                              u"Drive"_s,
                              u"Select Font"_s};

// The window's controls that show.
template <class Control>
QList<Control*> Shown(QWidget& window) {
    // isVisibleTo asks whether the control would show along with the window, so controls the
    // dialog has hidden are left out.
    QList<Control*> shown;
    for (Control* control : window.findChildren<Control*>()) {
        if (control->isVisibleTo(&window))
            shown << control;
    }
    return shown;
}

// Every text the window shows: captions, fields, list entries as their views draw them, and
// headings.
QStringList ShownTexts(QWidget& window) {
    QStringList texts;
    for (const QLabel* label : Shown<QLabel>(window))
        texts << label->text();
    for (const QAbstractButton* button : Shown<QAbstractButton>(window))
        texts << button->text();
    for (const QLineEdit* edit : Shown<QLineEdit>(window))
        texts << edit->text();
    for (const QGroupBox* box : Shown<QGroupBox>(window))
        texts << box->title();
    for (const QComboBox* combo : Shown<QComboBox>(window)) {
        for (int i = 0; i < combo->count(); ++i)
            texts << combo->itemText(i);
    }
    // Only rows directly under the view's root index are read, one text per cell. A styled
    // delegate's displayText turns each value into the string the view draws, such as a formatted
    // date. The horizontal header then adds each column's heading.
    for (QAbstractItemView* view : Shown<QAbstractItemView>(window)) {
        const QAbstractItemModel* model = view->model();
        if (model == nullptr)
            continue;
        auto* delegate = qobject_cast<QStyledItemDelegate*>(view->itemDelegate());
        const QModelIndex root = view->rootIndex();
        for (int row = 0; row < model->rowCount(root); ++row) {
            for (int column = 0; column < model->columnCount(root); ++column) {
                const QVariant value = model->index(row, column, root).data();
                texts << (delegate ? delegate->displayText(value, QLocale()) : value.toString());
            }
        }
        for (int column = 0; column < model->columnCount(root); ++column)
            texts << model->headerData(column, Qt::Horizontal).toString();
    }
    // Accelerator ampersands are stripped so a caption such as &Open compares equal to Open.
    for (QString& text : texts)
        text.remove(u'&');
    return texts;
}

QStringList EnglishAmong(const QStringList& texts) {
    QStringList found;
    for (const QString& text : texts) {
        // Comparing the trimmed text lets a caption with surrounding spaces still match, while the
        // untrimmed text is what gets reported.
        if (kEnglish.contains(text.trimmed()))
            found << text;
    }
    return found;
}

class SpanishQtDialogs : public ::testing::Test {
protected:
    // The Spanish texts are installed once, before the suite's first test, and stay in place for
    // all of them.
    static void SetUpTestSuite() { fw::util::InstallSpanishQtTexts(); }
};

TEST_F(SpanishQtDialogs, TheFileDialogShowsNoEnglishAndDatesAsTheProgramWritesThem) {
    QTemporaryDir folder;
    ASSERT_TRUE(QDir(folder.path()).mkdir(u"Listas"_s));
    QFile file(folder.filePath(u"lista.csv"_s));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();

    // The temporary folder holds one subfolder and one empty file, so the listing has exactly two
    // rows.
    QFileDialog dialog(nullptr, u"Selección de Ficheros CSV"_s, folder.path());
    fw::forms::SpanishFileDates::Attach(dialog);
    // Detail mode makes the tree view, with its name, size, type and date columns, the view shown.
    dialog.setViewMode(QFileDialog::Detail);
    dialog.show();
    auto* details = dialog.findChild<QTreeView*>(u"treeView"_s);
    ASSERT_NE(details, nullptr);
    // The file system model fills its rows asynchronously, so QTRY_COMPARE keeps processing events
    // until both entries appear or it times out.
    QTRY_COMPARE(details->model()->rowCount(details->rootIndex()), 2);

    const QStringList english = EnglishAmong(ShownTexts(dialog));
    EXPECT_TRUE(english.isEmpty()) << english.join(u", "_s).toStdString();
    QStringList types;
    const QRegularExpression spanishDate(u"^\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d$"_s);
    for (int row = 0; row < 2; ++row) {
        const QModelIndex index = details->model()->index(row, 0, details->rootIndex());
        // In the file system model, column 2 holds the type and column 3 the modification date.
        // The subfolder's type must read Carpeta.
        types << index.siblingAtColumn(2).data().toString();
        EXPECT_TRUE(spanishDate.match(index.siblingAtColumn(3).data().toString()).hasMatch())
            << index.siblingAtColumn(3).data().toString().toStdString();
    }
    EXPECT_TRUE(types.contains(u"Carpeta"_s)) << types.join(u", "_s).toStdString();
}

TEST_F(SpanishQtDialogs, TheFontDialogShowsItsStylesInSpanishAndKeepsAStyleAcrossFamilies) {
    QFontDialog dialog(QFont(u"DejaVu Sans"_s, 10));
    new fw::forms::SpanishFontStyles(dialog);
    dialog.show();
    const auto views = dialog.findChildren<QAbstractItemView*>();
    ASSERT_GE(views.size(), 2);
    // The first two item views found are taken as the family list and the style list, in the order
    // findChildren returns them.
    QAbstractItemView* families = views.at(0);
    QAbstractItemView* styles = views.at(1);
    auto choose = [](QAbstractItemView* view, const QString& text) {
        // The entry is found by an exact match on its display text and made the current index, as
        // a click would make it. A missing entry fails with its text.
        const QModelIndexList found = view->model()->match(
            view->model()->index(0, 0), Qt::DisplayRole, text, 1, Qt::MatchExactly);
        ASSERT_FALSE(found.isEmpty()) << text.toStdString();
        view->setCurrentIndex(found.first());
    };
    choose(styles, u"Bold"_s);

    const QStringList texts = ShownTexts(dialog);
    const QStringList english = EnglishAmong(texts);
    EXPECT_TRUE(english.isEmpty()) << english.join(u", "_s).toStdString();
    EXPECT_GE(texts.count(u"Negrita"_s), 2)
        << "the list and the box: " << texts.join(u", "_s).toStdString();

    // Another family with a bold face keeps it, and the dialog's font is the real one.
    // Both families are among the test processes' pinned fonts.
    choose(families, u"Liberation Sans"_s);
    EXPECT_EQ(dialog.currentFont().family(), u"Liberation Sans"_s);
    EXPECT_TRUE(dialog.currentFont().bold());
    EXPECT_TRUE(ShownTexts(dialog).contains(u"Negrita"_s));
}

TEST_F(SpanishQtDialogs, StyleNamesAndShortcutsReadAsTheSystemOfTheDesign) {
    struct Case {
        QString style;
        QString spanish;
    };
    // Each English word of a style name is rendered in turn. Book alone gives Normal but is
    // dropped beside Oblique, and a word without a translation, Ultra, is kept as given.
    for (const Case& c :
         {Case{u"Bold"_s, u"Negrita"_s}, Case{u"Book"_s, u"Normal"_s},
          Case{u"Bold Oblique"_s, u"Negrita oblicua"_s}, Case{u"Book Oblique"_s, u"Oblicua"_s},
          Case{u"Condensed Bold Italic"_s, u"Condensada negrita cursiva"_s},
          Case{u"Ultra"_s, u"Ultra"_s}})
        EXPECT_EQ(fw::util::SpanishFontStyleName(c.style), c.spanish) << c.style.toStdString();
    // The native text of a key sequence keeps Ctrl unchanged and writes Shift as Mayús.
    EXPECT_EQ(QKeySequence(Qt::CTRL | Qt::Key_Z).toString(QKeySequence::NativeText), u"Ctrl+Z"_s);
    EXPECT_EQ(QKeySequence(Qt::SHIFT | Qt::Key_F10).toString(QKeySequence::NativeText),
              u"Mayús+F10"_s);
}

}  // namespace
