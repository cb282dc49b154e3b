// SPDX-License-Identifier: GPL-3.0-or-later
// The connect-once protocol of the four plain objects. The connect counters
// live as long as the process, so this executable holds this one test and
// tells the whole story in order.
#include "app/form_objects/controller.h"
#include "app/form_objects/controller2.h"
#include "app/form_objects/storage.h"
#include "app/form_objects/storage2.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pitchap {

// Reads the private links, as only the system's own classes may.
class TBorder {
public:
    static TStorage* StorOf(const TController& c) { return c.GetStor(); }
    static TStorage2* Stor2Of(const TController2& c) { return c.GetStor2(); }
    static TController* ConOf(const TStorage& s) { return s.GetCon(); }
    static TController2* Con2Of(const TStorage2& s) { return s.GetCon2(); }
};

namespace {

TEST(ObjectLinks, FirstCallLinksLaterCallsWarnAndChangeNothing) {
    std::vector<std::string> warnings;
    SetLinkWarningHandler([&](std::string_view text) { warnings.emplace_back(text); });

    TController* KC = new TController;
    TController2* KC2 = new TController2;
    TStorage* KS = new TStorage;
    TStorage2* KS2 = new TStorage2;
    TBorder* KB = nullptr;

    // The start-up order: every call is the first of its operation.
    KC->ConnectBorder(KB);
    KC2->ConnectBorder(KB); // same text as the line above, but its own counter
    KC->ConnectStorage(KS);
    KS->ConnectController(KC);
    KC2->ConnectStorage2(KS2);
    KS2->ConnectController2(KC2);
    EXPECT_TRUE(warnings.empty());
    EXPECT_EQ(TBorder::StorOf(*KC), KS);
    EXPECT_EQ(TBorder::Stor2Of(*KC2), KS2);
    EXPECT_EQ(TBorder::ConOf(*KS), KC);
    EXPECT_EQ(TBorder::Con2Of(*KS2), KC2);

    // A repeated call, even on another object with another partner, shows
    // its warning once and links nothing.
    TController other_controller;
    TStorage* other_storage = new TStorage;
    other_controller.ConnectStorage(other_storage);
    KC->ConnectStorage(other_storage);
    KS2->ConnectController2(KC2);
    TStorage2 other_store;
    other_store.ConnectController2(KC2);
    KC->ConnectBorder(KB);
    KC2->ConnectBorder(KB);
    KC2->ConnectStorage2(KS2);
    other_storage->ConnectController(KC);
    EXPECT_EQ(warnings,
              (std::vector<std::string>{"Сторэдж уже подключен", "Сторэдж уже подключен",
                                        "Контроллер2 уже подключен", "Контроллер2 уже подключен",
                                        "Бордер уже подключен", "Бордер уже подключен",
                                        "Сторэдж2 уже подключен", "Контроллер уже подключен"}));
    EXPECT_EQ(TBorder::StorOf(*KC), KS);
    EXPECT_EQ(TBorder::StorOf(other_controller), nullptr);
    EXPECT_EQ(TBorder::Con2Of(other_store), nullptr);
    EXPECT_EQ(TBorder::ConOf(*other_storage), nullptr);
    EXPECT_EQ(connect_counters::M, 3);

    // The linked simulator fills the linked store.
    double c1 = 1, c2 = 0, c3 = 1, c4 = 1, c5 = 0, mu = 0, iv = 1, nu = 0.09;
    KC2->Table(c1, c2, c3, c4, c5, mu, iv, nu);
    EXPECT_NEAR(KS2->Teta[3], 1.00e-4, 1e-8);

    SetLinkWarningHandler(nullptr);
    delete other_storage;
    delete KS2;
    delete KS;
    delete KC2;
    delete KC;
}

} // namespace
} // namespace pitchap
