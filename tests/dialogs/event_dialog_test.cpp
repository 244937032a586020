// The event window: an option answered by a click, the picture kept inside its folder and
// the play-by-e-mail button that leaves only after a good save.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/stringbase.h"
#include "dialogs/event_dialog.h"
#include "dialogs/message_dialog.h"
#include "dialogs/request_openers.h"
#include "game/game.h"
#include "gui/controls.h"
#include "shell/event_picture.h"
#include "tests/dialogs/dialog_bench.h"
#include "tests/test_support.h"

namespace fs = std::filesystem;

namespace {

// Fixture for event windows: loads Testland for owner 1, and its helpers build and serve event
// requests.
class EventDialog : public cDialogTest
{
protected:
    void SetUp() override
    {
        cDialogTest::SetUp();
        LoadTestland(1);
    }
    // Wraps the event in a request with a fresh serial number and hands it to the dialog server.
    // The handle lets a test read whether the request has finished and what its answer was.
    RequestHandle Ask(sPresentationRequest event)
    {
        RequestHandle request = std::make_shared<cPresentationRequest>(std::move(event), NextRequestSerial());
        EXPECT_TRUE(ServeDialogRequest(request));
        return request;
    }
    // Builds an event with the given number of options, each with its own hint. The answers are
    // numbered from 1, so the button kEventFirstOptionId + k answers k + 1. fallbackAnswer −1 is
    // the answer when no option is fired.
    static sPresentationRequest Event(int options)
    {
        sPresentationRequest event;
        event.kind = eRequestKind::EventChoice;
        event.title = L"The Corridor";
        event.text = L"Borussia demands the corridor. The cabinet meets tonight.";
        event.countryId = 1;
        event.unitId = 1;
        event.fallbackAnswer = -1;
        for (int k = 1; k <= options; ++k) {
            event.options.push_back(L"Option " + std::to_wstring(k));
            event.optionHints.push_back(L"What option " + std::to_wstring(k) + L" does");
        }
        return event;
    }
};

TEST_F(EventDialog, AnOptionIsAnsweredByAClickAndAnEventWithoutOptionsWaitsForNobody)
{
    RequestHandle request = Ask(Event(2));
    ASSERT_EQ(OpenKinds(), (std::vector<int>{kEventDialogKind}));
    EXPECT_EQ(Top()->GetControl(kEventPictureId), nullptr) << "no picture";
    // kEventFirstOptionId + options is where the play-by-e-mail save button goes; with two options
    // and no play-by-e-mail it is absent.
    EXPECT_EQ(Top()->GetControl(kEventFirstOptionId + 2), nullptr) << "no save button outside play-by-e-mail";
    EXPECT_EQ(HintOf(Top()->GetControl(kEventFirstOptionId + 1)), L"What option 2 does");
    // With two options neither key answers; only a click on a button does.
    Key(VK_ESCAPE);
    Key(VK_RETURN);
    EXPECT_FALSE(request->IsComplete()) << "of two options only a button answers";
    Click(kEventFirstOptionId + 1);
    EXPECT_TRUE(request->IsComplete());
    EXPECT_EQ(request->Answer(), 2);
    EXPECT_TRUE(OpenKinds().empty());
    // One option: Enter answers it, as it closes a message.
    RequestHandle one = Ask(Event(1));
    Key(VK_RETURN);
    EXPECT_TRUE(one->IsComplete() && one->Answer() == 1);

    // An event without options completes as soon as it is served, with the fallback −1, and opens
    // no window.
    RequestHandle empty = Ask(Event(0));
    EXPECT_TRUE(empty->IsComplete());
    EXPECT_EQ(empty->Answer(), -1);
    EXPECT_TRUE(OpenKinds().empty());
}

TEST_F(EventDialog, TheWindowGrowsWithItsButtonsCentredOnItsRowsMiddle)
{
    // Layout rows for the frame, title, text memo and first button; the height of row 786 is the
    // pitch between buttons.
    const sLayoutRect frame = LayoutRow(kEventDialogKind), title = LayoutRow(781), memo = LayoutRow(783),
                      button = LayoutRow(785);
    const int pitch = LayoutRow(786).height;
    const struct
    {
        int options;
        bool pbem;
    } cases[] = {{1, false}, {3, true}, {6, false}};
    for (const auto& c : cases) {
        g_Gra->m_IsPbem = c.pbem;
        RequestHandle request = Ask(Event(c.options));
        // In play-by-e-mail the save button adds one to the options, so the cases have 1, 4 and 6
        // buttons.
        const int buttons = c.options + (c.pbem ? 1 : 0);
        // Without a picture the text takes its column too, and only the height it needs.
        const CDXUTControl* text = Top()->GetControl(783);
        // Without a picture, the text spans from the picture column's left edge to the memo's
        // right edge.
        EXPECT_EQ(std::make_pair(text->m_x, text->m_x + text->m_width),
                  std::make_pair(LayoutRow(kEventPictureId).x, memo.x + memo.width));
        EXPECT_LT(text->m_height, memo.height / 2);
        // The buttons move up by the memo height the text leaves unused: top = button.y −
        // (memo.height − text height).
        const int top = button.y - memo.height + text->m_height;
        // The window is as tall as its taller column, the buttons or the text, plus the title's
        // offset.
        const int height = std::max(buttons * pitch + top, memo.y + text->m_height) + title.y;
        // d re-centres the window on the frame row's middle. For example, with frame.y 100,
        // frame.height 400 and height 200, d = 250 − 100 = 150. The title and every button are
        // shifted by d as well.
        const int d = (frame.y + frame.height) / 2 - height / 2;
        const CDXUTControl* frameControl = Top()->GetControl(kEventDialogKind);
        ASSERT_NE(frameControl, nullptr);
        EXPECT_EQ((std::vector<int>{frameControl->m_x, frameControl->m_y, frameControl->m_width, frameControl->m_height}),
                  (std::vector<int>{frame.x, d, frame.width, height}))
            << c.options << " options";
        EXPECT_EQ(Top()->GetControl(781)->m_y, title.y + d) << "the title moves with it";
        for (int k = 0; k < buttons; ++k) {
            const CDXUTControl* b = Top()->GetControl(kEventFirstOptionId + k);
            EXPECT_EQ((std::vector<int>{b->m_x, b->m_y, b->m_width, b->m_height}),
                      (std::vector<int>{button.x, top + d + k * pitch, button.width, button.height}))
                << "button " << k << " of " << buttons;
        }
        // Closes the window before the next case, which serves a new request.
        CloseTopDialogs(-1);
    }
    // m_IsPbem is game-wide, so it is reset for the tests that follow.
    g_Gra->m_IsPbem = false;
}

TEST_F(EventDialog, APictureIsShownOnlyFromInsideThePicturesFolder)
{
    // A plain name, or one in a subfolder with either separator, is accepted.
    for (const wchar_t* name : {L"corridor.png", L"1939\\corridor.png", L"1939/corridor.png"})
        EXPECT_TRUE(IsSafeEventPictureName(name)) << name;
    // Rejected: empty names, "." and "..", any climb out of the folder, and absolute, rooted or
    // drive-letter paths.
    for (const wchar_t* name : {L"", L"..", L"../Settings.ini", L"..\\..\\x.png", L"a/../../x.png", L"/etc/passwd",
                                L"\\x.png", L"C:\\x.png", L"c:x.png", L"."})
        EXPECT_FALSE(IsSafeEventPictureName(name)) << name;

    // A real picture goes in data/events, and a copy named secret.png sits outside it, to check
    // that escaping paths are refused even when the file exists.
    fs::create_directories("data/events");
    fs::copy_file(testing_support::SourceDir() / "data" / "gfx" / "Flags" / "unknown.png", "data/events/corridor.png",
                  fs::copy_options::overwrite_existing);
    fs::copy_file(testing_support::SourceDir() / "data" / "gfx" / "Flags" / "unknown.png", "secret.png",
                  fs::copy_options::overwrite_existing);
    sPresentationRequest outside = Event(1);
    // The escaping name yields no image even though the file is there, and so does a name with no
    // file.
    outside.image = LoadEventPicture(L"..\\..\\secret.png");
    EXPECT_EQ(outside.image, nullptr);
    sPresentationRequest missing = Event(1);
    missing.image = LoadEventPicture(L"nowhere.png");
    EXPECT_EQ(missing.image, nullptr);

    sPresentationRequest event = Event(3);
    event.image = LoadEventPicture(L"corridor.png");
    ASSERT_NE(event.image, nullptr);
    Ask(event);
    CDXUTControl* picture = Top()->GetControl(kEventPictureId);
    ASSERT_NE(picture, nullptr);
    // Inside the picture's square, in the picture's own proportions.
    const sLayoutRect area = LayoutRow(kEventPictureId);
    const sRect box = picture->GetBoundingBox();
    // The picture fits inside the square of the area's shorter side. Its height follows the
    // image's proportions in integer arithmetic, for example width 100 of a 200 × 150 image gives
    // height 75.
    EXPECT_LE(box.Width(), std::min(area.width, area.height));
    EXPECT_EQ(box.Width() * event.image->Height() / event.image->Width(), box.Height());
    ASSERT_NO_FATAL_FAILURE(CheckScreen("event_dialog"));
}

TEST_F(EventDialog, ThePlayByEmailButtonQuitsOnlyAfterASaveThatSucceeded)
{
    g_Gra->m_IsPbem = true;
    // The game name climbs out of the save folder, so the save fails. The failure is reported in a
    // message, the request stays open, and the quit flag stays false.
    g_Gra->m_PbemGameName = L"../outside";
    g_PbemQuitAfterEventDialog = false;
    RequestHandle request = Ask(Event(2));
    const int save = kEventFirstOptionId + 2;
    EXPECT_EQ(TextOf(save), LangText("event_save_and_exit"));
    Click(save);
    EXPECT_FALSE(g_PbemQuitAfterEventDialog);
    EXPECT_FALSE(request->IsComplete());
    EXPECT_EQ(OpenKinds(), (std::vector<int>{kEventDialogKind, kMessageDialogKind})) << "the failure is told";
    CloseTopDialogs(1);

    // With a good name the save creates data/pbem/corridor, sets the quit flag and completes the
    // request with −1 rather than an option.
    g_Gra->m_PbemGameName = L"corridor";
    Click(save);
    EXPECT_TRUE(fs::is_directory("data/pbem/corridor"));
    EXPECT_TRUE(g_PbemQuitAfterEventDialog);
    EXPECT_TRUE(request->IsComplete());
    EXPECT_EQ(request->Answer(), -1) << "no option is fired";
    // The quit flag is global, so it is cleared for later tests.
    g_PbemQuitAfterEventDialog = false;
}

} // namespace
