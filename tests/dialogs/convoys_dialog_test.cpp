// The convoys window: the list and its orders, and new convoys picked on the map.
#include <gtest/gtest.h>

#include "core/stringbase.h"
#include "dialogs/convoys_dialog.h"
#include "dialogs/info_panel.h"
#include "dialogs/message_dialog.h"
#include "game/game.h"
#include "game/play_state.h"
#include "gui/controls.h"
#include "shell/map_orders.h"
#include "tests/dialogs/dialog_bench.h"
#include "world/city.h"
#include "world/convoys.h"
#include "world/country.h"
#include "world/map.h"
#include "world/sea_graph.h"

namespace {

// Fixture for the convoys window. It loads Testland for owner 1 and sets a production convoy to
// carry 2 per unit of port capacity and a supply convoy to carry 5. It then opens a fresh window
// on top, so each test starts with the scenario's two convoys listed and none chosen.
class ConvoysDialog : public cDialogTest
{
protected:
    void SetUp() override
    {
        cDialogTest::SetUp();
        LoadTestland(1);
        g_Gra->m_Consts.ConvoyValuePP = 2;
        g_Gra->m_Consts.ConvoyValueSupply = 5;
        dialog = new cDialogKonwojow();
        PushDialog(dialog);
    }
    // A reference into owner 1's convoy vector, so each call sees reordering, retyping and
    // deletion as soon as the window makes them.
    std::vector<sKonwoj>& Convoys() { return *g_Gra->m_Convoys->OwnerConvoys(1); }
    // The list control; its row indices match the vector's order, and each row's pData holds the
    // convoy id.
    CDXUTListBox* List() { return ControlOf<CDXUTListBox>(*dialog, kConvoysListId, DXUT_CONTROL_LISTBOX); }
    // Clicks a row as a player would, which changes the window's chosen convoy.
    void ChooseRow(int row) { ClickRow(*dialog, *List(), row); }
    bool Enabled(int id) { return dialog->GetControl(id)->GetEnabled(); }

    cDialogKonwojow* dialog = nullptr;
};

TEST_F(ConvoysDialog, TheChosenConvoyIsMovedRetypedValuedAndDeleted)
{
    // Until a row is chosen, the delete and type buttons stay disabled.
    ASSERT_EQ(Convoys().size(), 2u);
    const int first = Convoys()[0].id, second = Convoys()[1].id;
    ASSERT_EQ(List()->GetSize(), 2);
    EXPECT_FALSE(Enabled(kConvoysDeleteId));
    EXPECT_FALSE(Enabled(kConvoysProductionId));

    // At the top row, Move Up is disabled and its hint says why.
    ChooseRow(0);
    EXPECT_EQ(dialog->SelectedConvoyId(), first);
    EXPECT_FALSE(Enabled(kConvoysMoveUpId));
    EXPECT_EQ(HintOf(dialog->GetControl(kConvoysMoveUpId)), LangText("convoys_moveup_hint_is_topmost"));
    // Moving the first convoy down swaps it with the second in the vector, and the selection
    // follows it to index 1, now the bottom.
    Click(kConvoysMoveDownId);
    EXPECT_EQ(Convoys()[1].id, first);
    EXPECT_EQ(dialog->SelectedIndex(), 1);
    EXPECT_FALSE(Enabled(kConvoysMoveDownId));
    EXPECT_EQ(HintOf(dialog->GetControl(kConvoysMoveDownId)), LangText("convoys_movedown_hint_is_bottommost"));
    EXPECT_EQ(reinterpret_cast<intptr_t>(List()->GetItem(0)->pData), second) << "rows carry convoy ids";

    sKonwoj& convoy = Convoys()[1];
    // The capacity is the departure port's sea-node SizeCurrent. Switching type sets the value to
    // the maximum: capacity × 2 for production, or capacity × 5 for supplies (for example, 4 gives
    // 8, then 20).
    const int capacity = g_Gra->m_SeaGraph->GetNode(convoy.departure->GetSeaNodeId())->SizeCurrent;
    ASSERT_GT(capacity, 0) << "a convoy read from the scenario carries as much as its port";
    Click(kConvoysProductionId);
    EXPECT_EQ(convoy.type, CONVOY_PP);
    EXPECT_EQ(convoy.value, capacity * 2);
    Click(kConvoysSupplyId);
    EXPECT_EQ(convoy.type, CONVOY_SUPPLIES);
    EXPECT_EQ(convoy.value, capacity * 5) << "the supply maximum at once";
    // Dover and Valdo held by one country: production points would never sail between them.
    sHex& valdo = *g_Gra->m_Mapa->GetHex(convoy.destination->X, convoy.destination->Y);
    const int valdoHolder = valdo.controller;
    // Giving the destination hex to owner 1 puts both ports under one country, so production
    // points cannot be chosen.
    valdo.controller = 1;
    // Choosing row 0 and then row 1 again makes the window re-check the convoy against the changed
    // holder.
    ChooseRow(0);
    ChooseRow(1);
    EXPECT_FALSE(Enabled(kConvoysProductionId));
    EXPECT_EQ(HintOf(dialog->GetControl(kConvoysProductionId)),
              LangFormat("convoys_type_pp_hint_within_one_country_%s_%s_%s", std::wstring(L"Dover"),
                         std::wstring(L"Valdo"), GetCountry(1)->Name));
    // Clicking the disabled production button leaves the convoy as supplies.
    Click(kConvoysProductionId);
    EXPECT_EQ(convoy.type, CONVOY_SUPPLIES);
    // The original holder is restored, so production becomes allowed again after re-choosing.
    valdo.controller = valdoHolder;
    ChooseRow(0);
    ChooseRow(1);
    EXPECT_TRUE(Enabled(kConvoysProductionId));
    EXPECT_EQ(HintOf(dialog->GetControl(kConvoysProductionId)), LangText("convoys_type_pp_hint"));
    auto* slider = ControlOf<CDXUTSlider>(*dialog, kConvoysValueSliderId, DXUT_CONTROL_SLIDER);
    // Moving the slider one step below the maximum writes straight into the convoy's value and
    // into the value text.
    slider->SetValueInternal(convoy.value - 1, true, true);
    EXPECT_EQ(convoy.value, capacity * 5 - 1);
    EXPECT_EQ(TextOf(kConvoysValueTextId), LangFormat("convoys_value_%i", convoy.value));
    ASSERT_NO_FATAL_FAILURE(CheckScreen("convoys_dialog"));

    // Deleting the chosen convoy leaves only the other one and clears the selection (id −1). Every
    // button that needs a convoy is disabled, and the value text is emptied.
    Click(kConvoysDeleteId);
    ASSERT_EQ(Convoys().size(), 1u);
    EXPECT_EQ(Convoys()[0].id, second);
    EXPECT_EQ(dialog->SelectedConvoyId(), -1);
    for (int id : {kConvoysDeleteId, kConvoysMoveUpId, kConvoysMoveDownId, kConvoysProductionId, kConvoysSupplyId,
                   kConvoysValueSliderId})
        EXPECT_FALSE(Enabled(id)) << id;
    EXPECT_EQ(TextOf(kConvoysValueTextId), L"") << "no value for no convoy";
    EXPECT_EQ(HintOf(dialog->GetControl(kConvoysSupplyId)), LangText("convoys_type_hint_no_selection"));
    EXPECT_EQ(HintOf(dialog->GetControl(kConvoysValueSliderId)), L"Choose a convoy first to set what it carries");
    // Deleting the last convoy leaves nothing to choose, which the delete hint reports.
    ChooseRow(0);
    Click(kConvoysDeleteId);
    EXPECT_EQ(HintOf(dialog->GetControl(kConvoysDeleteId)), LangText("convoys_hint_none")) << "none left to choose";
    // No key closes the window: only its button.
    Key(VK_ESCAPE);
    Key(VK_RETURN);
    // Only kConvoysExitId closes the window; Escape and Return are ignored.
    EXPECT_EQ(OpenKinds(), std::vector<int>{kConvoysDialogKind});
    Click(kConvoysExitId);
    EXPECT_TRUE(OpenKinds().empty());
}

TEST_F(ConvoysDialog, ANewConvoyIsPickedOnTheMapAndAPickGivenUpBringsTheWindowBack)
{
    // The game panels must exist so the info panel's convoys button, used as one way of giving up
    // below, can be pressed.
    g_DialogLinks.createGamePanels(); // the info panel's key; the window opened again above them
    PushDialog(dialog = new cDialogKonwojow());
    cPlayState& play = *g_Gra->m_PlayState;
    // New hides the window and starts a two-step map pick: the departure port
    // (ORDER_CONVOY_START), then the destination (ORDER_CONVOY_END).
    Click(kConvoysNewId);
    EXPECT_FALSE(dialog->GetVisible());
    EXPECT_EQ(play.GetOrderMode(), ORDER_CONVOY_START);
    EXPECT_TRUE(TakeConvoyPortPick(4)); // Dover
    EXPECT_EQ(play.GetOrderMode(), ORDER_CONVOY_END);
    // The second pick creates the convoy and returns to ORDER_SELECT. The window is shown again
    // with the new convoy, appended at index 2, already chosen.
    EXPECT_TRUE(TakeConvoyPortPick(6)); // Valdo, the ally's port
    EXPECT_EQ(play.GetOrderMode(), ORDER_SELECT);
    EXPECT_TRUE(dialog->GetVisible());
    ASSERT_EQ(Convoys().size(), 3u);
    EXPECT_EQ(dialog->SelectedConvoyId(), Convoys()[2].id);
    EXPECT_EQ(dialog->SelectedIndex(), 2);

    // Only the departure picked, then the pick given up each way: nothing is made, and the
    // window is back at once, with no frame drawn (the loop sleeps while nothing moves).
    const std::function<void()> givingUp[] = {
        [&] { play.SetOrderMode(ORDER_MOVE); },                                          // another order
        [&] { AbandonOrder(play, *g_Gra->m_Mapa); },                                     // a right click, Escape
        [&] { g_DialogLinks.pressInfoPanelButton(kConvoysButtonId); },                  // the window's key
        [&] { PushDialog(new cDialogTekstowy(L"", L"")); CloseTopDialogs(1); },          // a window over it
    };
    // Each way of giving up comes after only the departure is picked. It must show the window
    // again and clear the reachable-sea marks on the destination hex (6, 5). No pick must still be
    // running, so a later destination pick fails and the convoy count stays at 3.
    for (const auto& giveUp : givingUp) {
        Click(kConvoysNewId);
        EXPECT_TRUE(TakeConvoyPortPick(4));
        giveUp();
        // The pointer difference prints which give-up failed.
        EXPECT_TRUE(dialog->GetVisible()) << &giveUp - givingUp;
        EXPECT_EQ(g_Gra->m_Mapa->GetHex(6, 5)->marks & MARK_REACHABLE_SEA_NODE, 0u);
        EXPECT_FALSE(TakeConvoyPortPick(6)) << "no pick is running";
        EXPECT_EQ(Convoys().size(), 3u);
    }
}

} // namespace
