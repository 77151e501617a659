// The acquisition wizard over a running main window: camera folders standing in for cards, a stand-in scanimage for the scanner.
#include "dialogs/acquisition/CameraWizardDialog.h"

#include "browser/mainwindow/PrivateMessages.h"
#include "browser/support/MainWindowFixture.h"
#include "common/FolderSnapshot.h"
#include "common/ScopedEnvironment.h"
#include "common/TestSupport.h"
#include "dialogs/acquisition/CameraTransfer.h"
#include "dialogs/acquisition/ScannerSourceDialog.h"
#include "foundation/files/FileRoutines.h"
#include "imaging/ImageLibrary.h"
#include "imaging/PixelGraphic.h"
#include "platform/Mounts.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

namespace quiv {
namespace {

// Expected for three of the refused stems: a parent path, two dots and a single dot.
const char* const kPlainNameRule =
    "A file name cannot be \".\" or \"..\" and cannot contain \"/\".  Please enter a new name.";

// Answers the next modal dialog of the kind once it is up: other event loops
// (a program being run) may come first.
template <typename Dialog, typename Answer>
void answerWhenShown(Answer answer)
{
    // The timer has no parent and outlives this call, which returns at once. Call it before the
    // step that opens the dialog, since that step blocks in the dialog's own event loop, where the
    // timer then fires.
    auto* poll = new QTimer;
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, [poll, answer] {
        if (auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget())) {
            // Stopped before the answer runs, because the answer may start an event loop itself
            // and would then be called a second time for the same dialog. The timer is deleted
            // later, not here, since its own signal is still being delivered.
            poll->stop();
            poll->deleteLater();
            answer(*dialog);
        }
    });
    poll->start();
}

// Drives the wizard through its controls, with a card folder and a destination folder inside the
// fixture's temporary tree. Tests that need a detected camera or a scanner put their own mount
// table or program in place on top of this set-up.
class CameraWizardTest : public test::MainWindowFixture {
protected:
    // Starts with no mounted drives, so a card in the machine running the tests cannot become the
    // wizard's source.
    ScopedMountTable mounts{{}};
    test::ScopedEnvironment environment;

    static void SetUpTestSuite() { InitializeImageLibrary(); }

    void SetUp() override
    {
        // The base set-up comes first because the lines after it change the window's settings.
        // HOME then moves into the test's tree, where the dated picture folders are expected.
        MainWindowFixture::SetUp();
        environment.set("HOME", path(QStringLiteral("home")));
        window->settings().setFlag(Setting::AlwaysUseDefaultJPEGQuality, true);
        // With this source saved, a new wizard starts on the scanner; the tests for cards switch
        // it over themselves.
        window->settings().setText(Setting::CameraSource, QStringLiteral("TWAIN"));
        // The chosen scanner is kept outside the wizard, so it is cleared here or one test's
        // choice would carry over to the next.
        chosenScanner() = {};
    }

    // Without a name this is the card folder itself, with no closing slash; dest works the same
    // way.
    QString card(const QString& name = QString()) const
    {
        return path(QStringLiteral("card")) + (name.isEmpty() ? QString() : QLatin1Char('/') + name);
    }
    QString dest(const QString& name = QString()) const
    {
        return path(QStringLiteral("dest")) + (name.isEmpty() ? QString() : QLatin1Char('/') + name);
    }

    // Shown without a modal loop, so the test keeps control and can call the wizard's steps one
    // after another.
    std::unique_ptr<CameraWizardDialog> openWizard()
    {
        auto wizard = std::make_unique<CameraWizardDialog>(*window);
        wizard->show();
        return wizard;
    }

    // A wizard set to copy from the card folder to the destination folder
    // (empty: a new folder in the user's pictures) under the stem (empty: the
    // files' own names).
    std::unique_ptr<CameraWizardDialog> folderWizard(const QString& destination, const QString& stem = QString(),
                                                   bool deleteOriginals = false)
    {
        // The order follows the wizard's pages. The source has to be filled in before the next
        // step, because an empty source folder is refused and the wizard would stay on its first
        // page.
        auto wizard = openWizard();
        wizard->usbRadioButton()->setChecked(true);
        wizard->usbFolderEdit()->setText(card());
        wizard->goToNextStep();
        (destination.isEmpty() ? wizard->myPicturesRadioButton() : wizard->destinationFolderRadioButton())->setChecked(true);
        wizard->destinationFolderEdit()->setText(destination);
        // Without a stem the naming controls are left as they are, and the copies keep the names
        // they had on the card.
        if (!stem.isEmpty()) {
            wizard->fileNameStemEdit()->setText(stem);
            wizard->chooseSpecifiedName();
        }
        wizard->deleteFromCameraCheckBox()->setChecked(deleteOriginals);
        return wizard;
    }

    void putOnCard(const QStringList& names)
    {
        // Each file's text contains its own name, so a copy can be traced to its original whatever
        // it is called afterwards.
        for (const QString& name : names)
            test::writeFile(card(name), "picture " + name.toUtf8());
    }
};

TEST_F(CameraWizardTest, TheStemKeepsEachSourcesExtensionCaseAndTakesTheFirstFreeName)
{
    putOnCard({QStringLiteral("IMG_0001.JPG"), QStringLiteral("IMG_0002.JPG"), QStringLiteral("MVI_0003.png"),
               QStringLiteral("notes.txt")});
    auto wizard = folderWizard(dest(), QStringLiteral("Photo"));
    EXPECT_EQ(wizard->windowTitle(), QStringLiteral("Camera Acquistion Wizard - Step 2 of 2"));
    wizard->finishWizard();

    // The first picture takes Photo.JPG and the second finds it taken and becomes Photo 2.JPG. The
    // third needs no number, because Photo.png is another name. The text file is no picture, so
    // the final message counts three.
    EXPECT_EQ(wizard->retrievedFiles(), QStringList({dest("Photo.JPG"), dest("Photo 2.JPG"), dest("Photo.png")}));
    EXPECT_EQ(test::readFile(dest("Photo.JPG")), QByteArray("picture IMG_0001.JPG"));
    EXPECT_EQ(test::readFile(dest("Photo 2.JPG")), QByteArray("picture IMG_0002.JPG"));
    EXPECT_FALSE(QFileInfo::exists(dest("notes.txt")));
    EXPECT_TRUE(QFileInfo::exists(card("IMG_0001.JPG")));
    EXPECT_EQ(askedTexts().back(), QStringLiteral("3 images were retrieved from your camera scanner"));
    EXPECT_EQ(wizard->result(), QDialog::Accepted);
    EXPECT_EQ(window->settings().text(Setting::CameraSource), card());
}

TEST_F(CameraWizardTest, OriginalsGoOnlyWithVerifiedCopiesAndKeepTheirNames)
{
    putOnCard({QStringLiteral("a.jpg"), QStringLiteral("b.jpg")});
    // The destination already has an a.jpg. It must stay untouched, so the card's a.jpg arrives as
    // "a 2.jpg" and its original is removed under the old name.
    test::writeFile(dest("a.jpg"), "older picture");
    auto wizard = folderWizard(dest(), QString(), true);
    wizard->finishWizard();

    EXPECT_EQ(wizard->retrievedFiles(), QStringList({dest("a 2.jpg"), dest("b.jpg")}));
    EXPECT_EQ(test::readFile(dest("a.jpg")), QByteArray("older picture"));
    EXPECT_EQ(test::readFile(dest("a 2.jpg")), QByteArray("picture a.jpg"));
    EXPECT_EQ(test::readFile(dest("b.jpg")), QByteArray("picture b.jpg"));
    EXPECT_FALSE(QFileInfo::exists(card("a.jpg")));
    EXPECT_FALSE(QFileInfo::exists(card("b.jpg")));
}

TEST_F(CameraWizardTest, ACopyThatComesOutShortKeepsItsOriginalAndLeavesNothingBehind)
{
    putOnCard({QStringLiteral("a.jpg"), QStringLiteral("b.jpg")});
    // This copy reports success after writing three bytes, so the wizard cannot rely on the
    // returned value and has to find the difference in the files themselves.
    const ScopedCameraFileCopy shortCopy([](const QString& source, const QString& target, QString*) {
        QFile out(target);
        return out.open(QIODevice::WriteOnly) && out.write(test::readFile(source).left(3)) == 3;
    });
    // One answer for each of the two pictures that fail; the count of two questions below matches
    // them.
    prompts.script().queue(PromptAnswer::Yes);
    prompts.script().queue(PromptAnswer::Yes);
    auto wizard = folderWizard(dest(), QString(), true);
    wizard->finishWizard();

    EXPECT_TRUE(wizard->retrievedFiles().isEmpty());
    EXPECT_EQ(test::readFile(card("a.jpg")), QByteArray("picture a.jpg"));
    EXPECT_EQ(test::readFile(card("b.jpg")), QByteArray("picture b.jpg"));
    EXPECT_FALSE(QFileInfo::exists(dest("a.jpg")));
    EXPECT_FALSE(QFileInfo::exists(dest("b.jpg")));
    const QStringList asked = askedTexts();
    EXPECT_EQ(asked.count(QStringLiteral("An error was encountered while transferring an image from your camera.  Do "
                                         "you want to continue saving the remaining files?")),
              2);
    EXPECT_EQ(asked.back(), QStringLiteral("No images could be retrieved from your USB device, it may not contain any "
                                           "pictures or you may have specified the wrong USB folder."));
}

TEST_F(CameraWizardTest, ACardPulledMidTransferStopsAfterOneMessageAndLosesNothing)
{
    const QStringList names{QStringLiteral("a.jpg"), QStringLiteral("b.jpg"), QStringLiteral("c.jpg"),
                            QStringLiteral("d.jpg"), QStringLiteral("e.jpg")};
    const QString pulled = path(QStringLiteral("pulled card"));
    for (const bool deleteOriginals : {false, true}) {
        // Each round starts afresh. The pulled folder has to go first, since the rename below
        // cannot replace a folder that still holds files, and the card folder is made again by
        // putOnCard.
        QDir(dest()).removeRecursively();
        QDir(pulled).removeRecursively();
        putOnCard(names);
        int copies = 0;
        // The card goes away while the third picture is being read.
        const ScopedCameraFileCopy pulledCard([&](const QString& source, const QString& target, QString* error) {
            // The third copy is c.jpg. At that moment a.jpg and b.jpg are done, which gives the 2
            // of 5 and the other 3 in the message.
            if (++copies == 3) {
                EXPECT_TRUE(QDir().rename(card(), pulled));
                *error = QStringLiteral("Input/output error");
                return false;
            }
            return QFile::copy(source, target);
        });
        // Installed anew in each round, so the texts checked below are those of this round alone.
        ScopedScriptedPrompts answers;
        answers.script().queue(PromptAnswer::Yes); // were any question asked, it would go on
        auto wizard = folderWizard(dest(), QString(), deleteOriginals);
        wizard->finishButton()->click();

        EXPECT_EQ(copies, 3) << "nothing more is tried once the card is gone";
        EXPECT_EQ(test::askedTexts(answers),
                  QStringList{QStringLiteral("2 of 5 pictures were copied before the camera or memory card was "
                                             "removed. The other 3 are still on it.")});
        EXPECT_EQ(wizard->retrievedFiles(), QStringList({dest("a.jpg"), dest("b.jpg")}));
        // Hidden files are listed too, so an unfinished copy under a hidden name would be noticed.
        EXPECT_EQ(QDir(dest()).entryList(QDir::Files | QDir::Hidden), (QStringList{"a.jpg", "b.jpg"}));
        for (const char* name : {"a.jpg", "b.jpg"})
            EXPECT_EQ(test::readFile(dest(QLatin1String(name))), QByteArray("picture ") + name);
        // When originals are deleted, the two copied pictures have left the card and three remain;
        // otherwise all five are still there.
        QStringList onCard{"c.jpg", "d.jpg", "e.jpg"};
        if (!deleteOriginals)
            onCard = names;
        EXPECT_EQ(QDir(pulled).entryList(QDir::Files), onCard) << deleteOriginals;
        for (const QString& name : onCard)
            EXPECT_EQ(test::readFile(pulled + u'/' + name), QByteArray("picture ") + name.toUtf8());
    }
}

TEST_F(CameraWizardTest, TwoAcquisitionsOnOneDayMakeTheDatedFolderAndThenTheSameNameWithTwo)
{
    putOnCard({QStringLiteral("a.jpg")});
    const QString dated = path(QStringLiteral("home/Pictures/"))
                          + DateTimeToFileText(true, QDateTime(QDate::currentDate(), QTime(0, 0)));
    // No destination is given, so each run makes a folder named after today in the home's
    // Pictures. The second run finds that name taken and adds a 2 instead of mixing its pictures
    // with the first.
    for (const QString& folder : {dated, dated + QStringLiteral(" 2")}) {
        auto wizard = folderWizard(QString());
        wizard->finishWizard();
        EXPECT_EQ(wizard->retrievedFiles(), QStringList({folder + QStringLiteral("/a.jpg")}));
        EXPECT_EQ(window->getCurrentListFile(), folder + QStringLiteral("/a.jpg")) << "the first picture is shown";
    }
}

TEST_F(CameraWizardTest, PicturesOnlyInSubFoldersAreSearchedAndAThousandAskFirst)
{
    // The card folder itself holds no file at all. The picture found deeper down lands directly in
    // the destination, without its DCIM folders.
    putOnCard({QStringLiteral("DCIM/100CANON/a.JPG"), QStringLiteral("DCIM/100CANON/b.txt")});
    auto wizard = folderWizard(dest());
    wizard->finishWizard();
    EXPECT_EQ(wizard->retrievedFiles(), QStringList({dest("a.JPG")}));

    QStringList many;
    // The a.JPG of the first part is still on the card, so these thousand bring the count to 1001,
    // above the limit in the question.
    for (int i = 0; i < 1000; ++i)
        many << QStringLiteral("DCIM/101/p%1.jpg").arg(i);
    putOnCard(many);
    prompts.script().queue(PromptAnswer::No);
    auto refused = folderWizard(dest(QStringLiteral("many")));
    refused->finishWizard();
    EXPECT_EQ(askedTexts().back(), QStringLiteral("The device that you specified, %1, contains more than 1000 images.  "
                                                  "Are you sure you want to process it?")
                                       .arg(card()));
    // Answering no returns to the open wizard before anything was copied.
    EXPECT_NE(refused->result(), QDialog::Accepted);
    EXPECT_TRUE(refused->isVisible());
    EXPECT_FALSE(QFileInfo::exists(dest(QStringLiteral("many/p0.jpg"))));
}

TEST_F(CameraWizardTest, RefusedInputKeepsTheWizardOpen)
{
    putOnCard({QStringLiteral("a.jpg")});
    // A single space stands for a blank entry, because a truly empty text has another meaning
    // here: an empty destination picks the pictures folder, and an empty stem in this table means
    // that the files keep their names.
    const struct {
        const char* name;
        QString destination;
        QString stem;
        const char* told;
    } cases[] = {
        {"same folders", card(), QString(), "You have specified the same destination and source folder"},
        {"no folder", QStringLiteral(" "), QString(), "You have not specified a folder to copy your images to"},
        {"no stem", dest(), QStringLiteral(" "), "You have not specified a filename for your images"},
        {"stem into the parent", dest(), QStringLiteral("../up"), kPlainNameRule},
        {"dot-dot stem", dest(), QStringLiteral(".."), kPlainNameRule},
        {"dot stem", dest(), QStringLiteral("."), kPlainNameRule},
    };
    // Covers the whole temporary tree, not just the destination, so that a stem such as "../up"
    // would be noticed if it wrote a file one folder higher.
    const auto before = test::folderSnapshot(root.path());
    for (const auto& c : cases) {
        auto wizard = folderWizard(c.destination);
        wizard->fileNameStemRadioButton()->setChecked(!c.stem.isEmpty());
        wizard->fileNameStemEdit()->setText(c.stem.isEmpty() ? QStringLiteral("Photo") : c.stem);
        // A mouse click on a hidden or disabled button does nothing, so the button's state is
        // checked before the test depends on the click.
        ASSERT_TRUE(wizard->finishButton()->isVisible() && wizard->finishButton()->isEnabled()) << c.name;
        QTest::mouseClick(wizard->finishButton(), Qt::LeftButton);
        EXPECT_EQ(askedTexts().back(), QLatin1String(c.told)) << c.name;
        EXPECT_TRUE(wizard->isVisible()) << c.name;
        EXPECT_TRUE(wizard->retrievedFiles().isEmpty()) << c.name;
    }
    EXPECT_EQ(test::folderSnapshot(root.path()), before);

    // The first page refuses as well: with a blank source the title still says step 1.
    auto wizard = openWizard();
    wizard->usbRadioButton()->setChecked(true);
    wizard->usbFolderEdit()->clear();
    wizard->goToNextStep();
    EXPECT_EQ(askedTexts().back(), QStringLiteral("You have not specified a source folder for your digital camera"));
    EXPECT_EQ(wizard->windowTitle(), QStringLiteral("Camera Acquistion Wizard - Step 1 of 2"));
}

TEST_F(CameraWizardTest, TheSourceStartsAtTheLastCameraDriveAndTheControlsFollowIt)
{
    putOnCard({QStringLiteral("DCIM/100/a.jpg")});
    // Takes the place of the fixture's empty table. The DCIM folder makes this removable drive a
    // camera, and with no saved source the wizard starts on it.
    const ScopedMountTable drives({{card(), QString(), QStringLiteral("vfat"), QString(), DriveType::Removable}});
    window->settings().setText(Setting::CameraSource, QString());
    auto wizard = openWizard();
    EXPECT_EQ(wizard->usbFolderEdit()->text(), card() + QLatin1Char('/'));
    EXPECT_TRUE(wizard->usbRadioButton()->isChecked());
    EXPECT_TRUE(wizard->usbBrowseButton()->isEnabled());
    EXPECT_FALSE(wizard->saneSourceButton()->isEnabled());
    // isHidden asks whether the control itself was hidden. isVisible would also be false for a
    // control whose page is not on show yet.
    EXPECT_FALSE(wizard->deleteFromCameraCheckBox()->isHidden());
    EXPECT_TRUE(wizard->destinationFormatComboBox()->isHidden());

    // The camera drive is still mounted, but the saved scanner source takes precedence over it.
    window->settings().setText(Setting::CameraSource, QStringLiteral("TWAIN"));
    auto scanner = openWizard();
    EXPECT_TRUE(scanner->saneRadioButton()->isChecked());
    EXPECT_TRUE(scanner->deleteFromCameraCheckBox()->isHidden());
    EXPECT_FALSE(scanner->destinationFormatComboBox()->isHidden());
    EXPECT_EQ(scanner->windowTitle(), QStringLiteral("Camera Acquistion Wizard - Step 1 of 2"));
}

TEST_F(CameraWizardTest, OnlyFormatsWithAWriterAreOfferedForScans)
{
    auto wizard = openWizard();
    QStringList captions;
    for (int i = 0; i < wizard->destinationFormatComboBox()->count(); ++i)
        captions << wizard->destinationFormatComboBox()->itemText(i);
    // The two JPEG entries are separate choices because each item carries its extension as data,
    // which is what scannerWizard searches for.
    EXPECT_EQ(captions, QStringList({QStringLiteral("JPEG Format (*.jpg)"), QStringLiteral("JPEG Format (*.jpeg)"),
                                     QStringLiteral("Windows Bitmap (*.bmp)"), QStringLiteral("PNG Format (*.png)")}));
}

// A scanimage of the test's own on PATH, recording its arguments.
class ScannerWizardTest : public CameraWizardTest {
protected:
    // The devices text goes into a quoted printf format, so \\t and \\n in it reach the shell as
    // escapes and become a tab and a line end there. It must not contain a single quote or a
    // percent sign.
    void installScanimage(const QByteArray& devices)
    {
        const QString program = path(QStringLiteral("sane/scanimage"));
        // Logs every argument on its own line, then answers by the first two: the device list, the
        // options of a device, or else a scan. The scan is a binary PPM of 3 by 2 pixels, so 18
        // bytes follow its header.
        test::writeScript(program, "#!/bin/sh\nprintf '%s\\n' \"$@\" >> '" + QFile::encodeName(log()) + "'\n"
                                   "case \"$1\" in\n"
                                   "--formatted-device-list=*) printf '" + devices + "' ;;\n"
                                   "--device-name=*) case \"$2\" in\n"
                                   "  --all-options) printf '    --mode Gray|Color [Gray]\\n    --resolution 75|300dpi [75]\\n' ;;\n"
                                   "  *) printf 'P6\\n3 2\\n255\\n\\377\\000\\000\\000\\377\\000\\000\\000\\377"
                                   "\\377\\377\\377\\000\\000\\000\\200\\200\\200' ;;\n"
                                   "  esac ;;\n"
                                   "esac\n");
        // PATH holds this folder alone, so a scanimage installed on the machine cannot be found
        // instead.
        environment.set("PATH", path(QStringLiteral("sane")));
    }
    QString log() const { return path(QStringLiteral("scanimage.log")); }

    // Stops on the second page with the scanner, folder and format chosen, ready to finish. The
    // extension includes its dot and must be one of the offered formats, as findData gives -1 for
    // others.
    std::unique_ptr<CameraWizardDialog> scannerWizard(const QString& extension)
    {
        auto wizard = openWizard();
        wizard->saneRadioButton()->setChecked(true);
        wizard->goToNextStep();
        wizard->destinationFolderRadioButton()->setChecked(true);
        wizard->destinationFolderEdit()->setText(dest());
        wizard->destinationFormatComboBox()->setCurrentIndex(wizard->destinationFormatComboBox()->findData(extension));
        return wizard;
    }
};

TEST_F(ScannerWizardTest, AScanIsReadByOurOwnCodecAndSavedUnderTheDefaultName)
{
    installScanimage("fake:0\\tAcme Flatbed flatbed scanner\\n");
    // Takes the default name, so the scan has to be saved as Image 2.png.
    test::writeFile(dest("Image.png"), "taken");
    answerWhenShown<ScannerSourceDialog>([](ScannerSourceDialog& dialog) {
        EXPECT_EQ(dialog.deviceComboBox()->currentText(), QStringLiteral("Acme Flatbed flatbed scanner"));
        dialog.modeComboBox()->setCurrentIndex(dialog.modeComboBox()->findData(QStringLiteral("Color")));
        dialog.resolutionComboBox()->setCurrentIndex(dialog.resolutionComboBox()->findData(300));
        dialog.okButton()->click();
    });
    auto wizard = scannerWizard(QStringLiteral(".png"));
    wizard->finishWizard();

    ASSERT_EQ(wizard->retrievedFiles(), QStringList({dest("Image 2.png")}));
    PixelGraphic saved;
    saved.LoadFromFile(dest("Image 2.png"));
    EXPECT_EQ(saved.GetWidth(), 3);
    EXPECT_EQ(saved.GetHeight(), 2);
    const QStringList arguments = QString::fromLocal8Bit(test::readFile(log())).split(u'\n', Qt::SkipEmptyParts);
    // The scan is the last call of the program and has four arguments, so the log's last four
    // lines are its arguments in order.
    EXPECT_EQ(arguments.mid(arguments.size() - 4),
              QStringList({QStringLiteral("--device-name=fake:0"), QStringLiteral("--format=pnm"),
                           QStringLiteral("--mode=Color"), QStringLiteral("--resolution=300")}));
    EXPECT_EQ(askedTexts().back(), QStringLiteral("1 images were retrieved from your camera scanner"));
    EXPECT_EQ(window->settings().text(Setting::CameraSource), QStringLiteral("TWAIN"));
    EXPECT_FALSE(window->workingImage());
}

TEST_F(ScannerWizardTest, ScannersOfOneModelAreToldApartByTheirDeviceNames)
{
    installScanimage("test:0\\tNoname frontend-tester virtual device\\n"
                     "test:1\\tNoname frontend-tester virtual device\\n"
                     "fake:0\\tAcme Flatbed flatbed scanner\\n");
    QStringList offered;
    // Collects the entries while the dialog is up and then rejects it, so the test gets the names
    // without making a scan.
    answerWhenShown<ScannerSourceDialog>([&offered](ScannerSourceDialog& dialog) {
        for (int i = 0; i < dialog.deviceComboBox()->count(); ++i)
            offered << dialog.deviceComboBox()->itemText(i);
        dialog.reject();
    });
    auto wizard = scannerWizard(QStringLiteral(".png"));
    ASSERT_TRUE(wizard->finishButton()->isEnabled());
    wizard->finishButton()->click();
    // The two devices with the same description get their device names added; the flatbed's
    // description is unique and stays as it is.
    EXPECT_EQ(offered, QStringList({QStringLiteral("Noname frontend-tester virtual device (test:0)"),
                                    QStringLiteral("Noname frontend-tester virtual device (test:1)"),
                                    QStringLiteral("Acme Flatbed flatbed scanner")}));
}

TEST_F(ScannerWizardTest, WithoutAScannerTheUserIsToldWhy)
{
    const struct {
        const char* name;
        bool installed;
        const char* told;
    } cases[] = {
        {"no SANE", false, "Scanning needs SANE's scanimage program, which is not installed"},
        {"no scanner", true, "No scanner was found.  Check that it is connected and switched on"},
    };
    for (const auto& c : cases) {
        // The folder in the other branch does not exist, so no scanimage is found at all. With an
        // empty device text the program runs but lists no scanner, which leads to the second
        // message.
        if (c.installed)
            installScanimage("");
        else
            environment.set("PATH", path(QStringLiteral("nowhere")));
        auto wizard = scannerWizard(QStringLiteral(".jpg"));
        wizard->finishWizard();
        const QStringList asked = askedTexts();
        ASSERT_GE(asked.size(), 2) << c.name;
        // Two messages are shown, the reason first and the general result after it. Both are read
        // from the end because the texts of the first case are still in the list during the
        // second.
        EXPECT_TRUE(asked[asked.size() - 2].startsWith(QLatin1String(c.told))) << c.name << asked[asked.size() - 2].toStdString();
        EXPECT_EQ(asked.back(), QStringLiteral("No images could be retrieved from your SANE device.")) << c.name;
    }
}

TEST_F(CameraWizardTest, ACameraHandedOverStartsTheWizardOnItsFolder)
{
    putOnCard({QStringLiteral("a.jpg")});
    bool shown = false;
    // The answer uses the test's locals by reference, which holds because the wait below keeps the
    // test here until the wizard has been shown.
    answerWhenShown<CameraWizardDialog>([&](CameraWizardDialog& wizard) {
        shown = true;
        EXPECT_EQ(wizard.usbFolderEdit()->text(), card());
        EXPECT_TRUE(wizard.usbRadioButton()->isChecked());
        wizard.reject();
    });
    // The folder has to be set before the event is handled. The posted event now belongs to Qt and
    // is delivered once the wait below runs the event loop.
    window->idle().setCameraDevice(card());
    QCoreApplication::postEvent(window.get(), new QEvent(eventTypeOf(PrivateMessage::AcquireCamera)));
    EXPECT_TRUE(QTest::qWaitFor([&] { return shown; }, 5000));
    // The set-up saved the scanner as source, so finding the card here shows that the handed-over
    // camera replaced it although the wizard was rejected.
    EXPECT_EQ(window->settings().text(Setting::CameraSource), card());
    EXPECT_TRUE(window->KeyPreview());
}

} // namespace
} // namespace quiv
