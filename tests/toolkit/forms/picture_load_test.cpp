// Pictures decoded in the background while a definition is read: the same
// pixels as decoding on the spot, and every failure reported on the calling
// thread, as the property's own error, in the order of the text.

#include <gtest/gtest.h>

#include <QImage>
#include <memory>
#include <stdexcept>

#include "support/case_row.h"
#include "toolkit/components/definition_loader.h"
#include "toolkit/components/publisher.h"
#include "toolkit/core/resources.h"
#include "toolkit/forms/form.h"
#include "toolkit/graphics/jpeg_image.h"
#include "toolkit/graphics/picture.h"

namespace {

// The board photo with its second scan naming a component the frame lacks:
// the header still reads, the decoding fails.
String PhotoWithABrokenScan() {
    String bytes = ReadResource("board_photo.jpg");
    const std::size_t first = bytes.find("\xFF\xDA");
    const std::size_t second = bytes.find("\xFF\xDA", first + 2);
    if (second == String::npos) throw std::logic_error("the photo has one scan only");
    bytes[second + 5] = '\x7F';  // after the marker, the length and the component count
    return bytes;
}

String SyncError(const String& bytes) {
    try {
        TPicture().LoadFromBytes(bytes);
    } catch (const std::exception& e) {
        return e.what();
    }
    return "no error";
}

// Embedded files are read whole; a name that is not one of them, a folder
// included, is an error rather than empty bytes.
TEST(EmbeddedFiles, AreReadWholeAndAMissingOneIsAnError) {
    const String photo = ReadResource("board_photo.jpg");
    ASSERT_GT(photo.size(), 4u);
    EXPECT_EQ(photo.substr(0, 2), "\xFF\xD8");              // start of image
    EXPECT_EQ(photo.substr(photo.size() - 2), "\xFF\xD9");  // end of image
    for (const char* name : {"no_such.jpg", "", "."}) EXPECT_THROW(ReadResource(name), std::runtime_error) << name;
}

TEST(PictureInBackground, GivesTheSizeAtOnceAndThePixelsOfADecodeOnTheSpot) {
    const String photo = ReadResource("board_photo.jpg");
    TPicture now, later;
    int changes = 0;
    later.OnChange = [&](TObject*) { ++changes; };
    now.LoadFromBytes(photo);
    later.StartLoadFromBytes(photo);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(later.Width(), 600);
    EXPECT_EQ(later.Height(), 446);
    later.FinishLoading();
    EXPECT_EQ(later.Graphic()->Image(), now.Graphic()->Image());
    // Asked for its pixels first, a picture finishes by itself.
    TJPEGImage asked;
    asked.StartLoading(photo);
    EXPECT_EQ(asked.Image(), now.Graphic()->Image());
    EXPECT_FALSE(asked.Loading());
}

TEST(PictureInBackground, FailsWithTheErrorOfADecodeOnTheSpot) {
    struct Case {
        const char* what;
        String bytes;
        bool failsAtStart;
    };
    const Case cases[] = {
        {"damaged scan: the worker's error, on this thread", PhotoWithABrokenScan(), false},
        {"damaged header: at once", ReadResource("board_photo.jpg").substr(0, 40), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CheckRow([&] {
            const String expected = SyncError(c.bytes);
            ASSERT_NE(expected, "no error");
            TPicture picture;
            bool started = false;
            try {
                picture.StartLoadFromBytes(c.bytes);
                started = true;
                picture.FinishLoading();
                ADD_FAILURE() << "no error";
            } catch (const std::runtime_error& e) {
                EXPECT_EQ(String(e.what()), expected);
            }
            EXPECT_EQ(started, !c.failsAtStart);
            EXPECT_EQ(picture.Graphic(), nullptr);
        });
    }
    // Gone before its worker is done: the worker's bytes are its own.
    auto abandoned = std::make_unique<TPicture>();
    abandoned->StartLoadFromBytes(PhotoWithABrokenScan());
    abandoned.reset();
}

// A component whose property starts work that finishes (or fails) later.
class TWorker : public TComponent {
public:
    using TComponent::TComponent;
    String ClassName() const override { return "TWorker"; }
    void SetPeer(TWorker* peer) { Peer = peer; }
    TWorker* Peer = nullptr;
};

class TWorkForm : public TForm {
public:
    using TForm::TForm;
    String ClassName() const override { return "TWorkForm"; }
};

struct AwaitedWork : ::testing::Test {
    static void SetUpTestSuite() {
        TPublisher<TWorkForm>("TWorkForm", "TForm", false).Register();
        TPublisher<TWorker>("TWorker", "TComponent")
            .Custom("Job",
                    [](TWorker&, const definition::Value& v, TLoadContext& ctx) {
                        const String outcome = TLoadContext::AsString(v);
                        ctx.Await([outcome] {
                            ++Finished;
                            if (outcome != "fine") throw std::runtime_error(outcome);
                        });
                    })
            .Custom("Count", [](TWorker&, const definition::Value& v, TLoadContext&) { TLoadContext::AsInt(v); })
            .Ref("Peer", &TWorker::SetPeer)
            .Register();
    }
    void SetUp() override { Finished = 0; }
    static inline int Finished = 0;
};

TEST_F(AwaitedWork, ItsFailureIsThePropertysAndComesBeforeLaterErrors) {
    struct Case {
        const char* text;
        int line;
        const char* says;
        int finished;
    };
    const Case cases[] = {
        {"object F: TWorkForm\n  object W: TWorker\n    Job = \"broken scan\"\n  end\nend\n", 3, "Job: broken scan", 1},
        {"object F: TWorkForm\n  object W: TWorker\n    Job = \"broken scan\"\n  end\n"
         "  object V: TWorker\n    Count = \"two\"\n  end\nend\n",
         3, "Job: broken scan", 1},
        {"object F: TWorkForm\n  object W: TWorker\n    Job = \"fine\"\n  end\n"
         "  object V: TWorker\n    Count = \"two\"\n  end\nend\n",
         6, "whole number", 1},
        {"object F: TWorkForm\n  object W: TWorker\n    Job = \"broken scan\"\n    Peer = Nobody\n  end\nend\n", 3,
         "Job: broken scan", 1},
        {"object F: TWorkForm\n  object W: TWorker\n    Job = \"fine\"\n  end\n"
         "  object V: TWorker\n    Job = \"second\"\n  end\n  object X: TWorker\n    Job = \"third\"\n  end\nend\n",
         6, "Job: second", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Finished = 0;
        auto form = std::make_unique<TWorkForm>(nullptr);
        try {
            form->LoadDefinition(c.text);
            ADD_FAILURE() << "no error";
        } catch (const definition::Error& e) {
            EXPECT_EQ(e.line(), c.line);
            EXPECT_NE(String(e.what()).find(c.says), String::npos) << e.what();
        }
        EXPECT_EQ(Finished, c.finished) << "every started job is waited for";
    }
}

}  // namespace
