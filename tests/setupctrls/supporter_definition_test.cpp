// The setup supporter's events with results, bound by handler name from a
// window definition to the form's published methods.

#include <gtest/gtest.h>

#include <memory>

#include "setupctrls/setup_supporter.h"
#include "toolkit/components/definition_loader.h"
#include "toolkit/components/publisher.h"
#include "toolkit/forms/form.h"

namespace {

// A page whose form answers the supporter's card and calibration questions.
class TSupporterPage : public TForm {
public:
    // Publishing by name lets a loaded definition bind OnGetCardString = CardString to these
    // methods.
    explicit TSupporterPage(TComponent* owner) : TForm(owner) {
        Publish("CardString", &TSupporterPage::CardString);
        Publish("CalibString", &TSupporterPage::CalibString);
        Publish("StartClick", &TSupporterPage::StartClick);
    }
    // Must match the name the publisher registers and the class named in the definition text, or
    // the page cannot be loaded.
    String ClassName() const override { return "TSupporterPage"; }

    // Records the sender so the test can check that the supporter passes itself.
    String CardString(TObject* sender, std::int32_t cardIndex) {
        cardSender = sender;
        return "card " + std::to_string(cardIndex);
    }
    String CalibString(TObject* sender, std::uint8_t channel, bool& itsAllBad) {
        calibSender = sender;
        // True for every channel except 2, so one pair of calls sees both values.
        itsAllBad = channel != 2;
        return "channel " + std::to_string(channel);
    }
    void StartClick(TObject*) {}

    TObject* cardSender = nullptr;
    TObject* calibSender = nullptr;
};

struct SupporterDefinition : ::testing::Test {
    // Registered once, before any test in the suite loads a definition.
    static void SetUpTestSuite() { TPublisher<TSupporterPage>("TSupporterPage", "TForm", false).Register(); }
    std::unique_ptr<TSupporterPage> page = std::make_unique<TSupporterPage>(nullptr);
};

// Handlers with a result used to be unpublishable, so a page naming them did not load.
TEST_F(SupporterDefinition, EventsWithResultsCallThePagesMethods) {
    page->LoadDefinition(R"(object Page: TSupporterPage
  object SetSup: TSetupSupporter
    OnGetCardString = CardString
    OnGetCalibString = CalibString
  end
end
)");
    auto* sup = dynamic_cast<TSetupSupporter*>(page->FindComponent("SetSup"));
    ASSERT_NE(sup, nullptr);
    ASSERT_TRUE(sup->OnGetCardString);
    ASSERT_TRUE(sup->OnGetCalibString);

    EXPECT_EQ(sup->OnGetCardString(sup, 3), "card 3");
    EXPECT_EQ(page->cardSender, sup);

    // The flag is the caller's own variable: the handler writes it both ways.
    bool itsAllBad = false;
    EXPECT_EQ(sup->OnGetCalibString(sup, 7, itsAllBad), "channel 7");
    EXPECT_TRUE(itsAllBad);
    EXPECT_EQ(sup->OnGetCalibString(sup, 2, itsAllBad), "channel 2");
    EXPECT_FALSE(itsAllBad);
    EXPECT_EQ(page->calibSender, sup);
}

TEST_F(SupporterDefinition, AHandlerOfAnotherShapeFailsOnItsLine) {
    struct Case {
        const char* event;
        const char* handler;
    };
    // Each event is paired with a method of another signature, including a plain click handler.
    const Case cases[] = {
        {"OnGetCardString", "CalibString"},
        {"OnGetCalibString", "CardString"},
        {"OnGetCardString", "StartClick"},
        {"OnStartButtonClick", "CardString"},
    };
    for (const Case& c : cases) {
        const std::string text = std::string("object Page: TSupporterPage\n  object SetSup: TSetupSupporter\n    ") +
                                 c.event + " = " + c.handler + "\n  end\nend\n";
        SCOPED_TRACE(text);
        // Each case gets its own page, so an earlier failed load leaves nothing behind.
        auto fresh = std::make_unique<TSupporterPage>(nullptr);
        try {
            fresh->LoadDefinition(text);
            ADD_FAILURE() << "no error";
        } catch (const definition::Error& e) {
            EXPECT_EQ(e.line(), 3);
            EXPECT_NE(std::string(e.what()).find("shape"), std::string::npos) << e.what();
        }
    }
}

}  // namespace
