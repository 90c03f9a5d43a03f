#include <gtest/gtest.h>

#include <sys/fsuid.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <thread>

#include "platform/xml/XmlDocument.h"
#include "tests/platform/xml/XmlTestFiles.h"

using platform::XmlDocument;
using platform::XmlResult;

namespace {
namespace fs = std::filesystem;

constexpr const char* kGood = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Good>old</Good>\n";

// A scratch folder reached as drive T:, so that every path below is in the system's form.
class XmlDocumentFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "qvxml-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_folder = pattern;
        ::setenv("ZQ_DRIVE_T", m_folder.c_str(), 1);
        m_doc.CreateRoot("New").SetText(std::string(4096, 'x'));
    }
    void TearDown() override
    {
        ::unsetenv("ZQ_DRIVE_T");
        fs::permissions(m_folder, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(m_folder);
    }

    fs::path Host(const std::string& name) const { return m_folder / name; }
    void WriteGood(const std::string& name) const { std::ofstream(Host(name), std::ios::binary) << kGood; }
    std::set<std::string> Entries() const
    {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(m_folder))
            names.insert(entry.path().filename().string());
        return names;
    }

    fs::path m_folder;
    XmlDocument m_doc;
};

// Runs f with file permissions binding, whoever runs the tests: the superuser (as CI does) passes every
// permission check, so for it f runs on a thread whose file-system user is an unprivileged one, which drops the
// capabilities that override permissions for that thread only. Answers false when that user cannot be taken.
template <class F>
bool WithPermissionsBinding(F f)
{
    if (::geteuid() != 0) {
        f();
        return true;
    }
    constexpr uid_t kNobody = 65534;
    bool bTaken = false;
    std::thread([&] {
        ::setfsuid(kNobody);
        bTaken = ::setfsuid(static_cast<uid_t>(-1)) == kNobody;  // -1 changes nothing and answers the current one
        if (bTaken)
            f();
    }).join();
    return bTaken;
}

// Makes writes beyond a size fail (EFBIG) for as long as it lives, as a full disk would.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t nBytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &m_saved);
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_saved;
        limit.rlim_cur = nBytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_oldHandler);
    }

private:
    rlimit m_saved{};
    void (*m_oldHandler)(int);
};
}  // namespace

TEST_F(XmlDocumentFile, SavedFileMatchesFixtureAndLoadsBack)
{
    XmlDocument doc;
    ASSERT_TRUE(doc.LoadXml(xmltest::Fixture("saved.xml")));
    ASSERT_TRUE(doc.SaveFile("T:\\saved.xml"));
    EXPECT_EQ(xmltest::ReadBytes(Host("saved.xml")), xmltest::Fixture("saved.xml"));
    EXPECT_EQ(Entries(), std::set<std::string>{"saved.xml"});

    XmlDocument back;
    ASSERT_TRUE(back.LoadFile("T:\\saved.xml"));
    EXPECT_EQ(back.GetXml(), xmltest::Fixture("saved.xml"));
}

TEST_F(XmlDocumentFile, ReplacedFileKeepsItsPermissions)
{
    WriteGood("a.xml");
    fs::permissions(Host("a.xml"), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    ASSERT_TRUE(m_doc.SaveFile("T:\\a.xml"));
    EXPECT_EQ(fs::status(Host("a.xml")).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);

    const mode_t mask = ::umask(0);
    ::umask(mask);
    ASSERT_TRUE(m_doc.SaveFile("T:\\b.xml"));
    EXPECT_EQ(static_cast<mode_t>(fs::status(Host("b.xml")).permissions()), 0666 & ~mask);
}

TEST_F(XmlDocumentFile, LoadFailuresNameTheFileAndKeepTheDocument)
{
    fs::create_directory(Host("folder"));
    std::ofstream(Host("bad.xml"), std::ios::binary) << "<a>\n<b></a>";
    std::ofstream(Host("two.xml"), std::ios::binary) << "<a/>\n<b/>";
    std::ofstream(Host("damaged.xml"), std::ios::binary) << "\x01\x02ml version=\"1.0\"?>\n<a/>\n";
    std::ofstream(Host("nul.xml"), std::ios::binary) << "<a>\n  <b>&#0;</b>\n</a>\n";
    std::ofstream(Host("entity.xml"), std::ios::binary) << "<a>\n  <b Nm=\"Out&bogus;line\"/>\n</a>\n";
    // A document read from a file is parsed where it was read: the failures below must leave those bytes.
    WriteGood("good.xml");
    ASSERT_TRUE(m_doc.LoadFile("T:\\good.xml"));
    const std::string before = m_doc.GetXml();
    EXPECT_EQ(before, kGood);

    const XmlResult missing = m_doc.LoadFile("T:\\missing.xml");
    EXPECT_EQ(missing.GetStatus(), XmlResult::Status::FileNotFound);
    EXPECT_EQ(missing.GetMessage(), "T:\\missing.xml: cannot open: No such file or directory");
    EXPECT_EQ(m_doc.LoadFile("T:\\nowhere\\a.xml").GetStatus(), XmlResult::Status::FileNotFound);

    const XmlResult folder = m_doc.LoadFile("T:\\folder");
    EXPECT_EQ(folder.GetStatus(), XmlResult::Status::FileError);
    EXPECT_EQ(folder.GetMessage(), "T:\\folder: cannot read: not a file");
    ASSERT_EQ(::mkfifo(Host("pipe").c_str(), 0600), 0);
    EXPECT_EQ(m_doc.LoadFile("T:\\pipe").GetMessage(), "T:\\pipe: cannot read: not a file");  // without waiting

    const XmlResult malformed = m_doc.LoadFile("T:\\bad.xml");
    EXPECT_EQ(malformed.GetStatus(), XmlResult::Status::ParseError);
    EXPECT_EQ(malformed.GetMessage(), "T:\\bad.xml: line 2, column 6: Start-end tags mismatch");
    EXPECT_EQ(malformed.GetOffset(), 9);
    EXPECT_EQ(m_doc.LoadFile("T:\\two.xml").GetMessage(), "T:\\two.xml: line 2, column 2: more than one root element");
    EXPECT_EQ(m_doc.LoadFile("T:\\damaged.xml").GetStatus(), XmlResult::Status::ParseError);
    EXPECT_EQ(m_doc.LoadFile("T:\\nul.xml").GetMessage(), "T:\\nul.xml: line 2, column 6: a character XML does not allow");
    EXPECT_EQ(m_doc.LoadFile("T:\\entity.xml").GetMessage(),
              "T:\\entity.xml: line 2, column 4: an entity XML does not define: &bogus;");

    EXPECT_EQ(m_doc.GetXml(), before);
}

// A file that might hold a character XML does not allow is parsed again from a copy, which tells: a reference in
// a comment is plain text.
TEST_F(XmlDocumentFile, AReferenceInACommentLoads)
{
    std::ofstream(Host("comment.xml"), std::ios::binary) << "<a>\n<!-- &#0; -->\n<b>1</b>\n</a>\n";
    ASSERT_TRUE(m_doc.LoadFile("T:\\comment.xml"));
    EXPECT_EQ(m_doc.GetRoot().GetChild("b").GetText(), "1");
}

TEST_F(XmlDocumentFile, UnreadableFileIsReported)
{
    WriteGood("locked.xml");
    fs::permissions(Host("locked.xml"), fs::perms::none);
    fs::permissions(m_folder, fs::perms::all);  // only the file stands in the way, whoever reads
    const std::string before = m_doc.GetXml();
    XmlResult result;
    ASSERT_TRUE(WithPermissionsBinding([&] { result = m_doc.LoadFile("T:\\locked.xml"); }));
    EXPECT_EQ(result.GetStatus(), XmlResult::Status::FileError);
    EXPECT_EQ(result.GetMessage(), "T:\\locked.xml: cannot open: Permission denied");
    EXPECT_EQ(m_doc.GetXml(), before);
}

TEST_F(XmlDocumentFile, SaveIntoMissingFolderFails)
{
    const XmlResult result = m_doc.SaveFile("T:\\nowhere\\a.xml");
    EXPECT_EQ(result.GetStatus(), XmlResult::Status::FileNotFound);
    EXPECT_TRUE(Entries().empty());
}

// Whatever step of a save fails, the old file stays whole and no temporary file is left behind.
TEST_F(XmlDocumentFile, FailedSaveLeavesOldFileIntact)
{
    WriteGood("good.xml");
    {
        const FileSizeLimit limit(100);  // the new document is larger: the write breaks off
        const XmlResult result = m_doc.SaveFile("T:\\good.xml");
        EXPECT_EQ(result.GetStatus(), XmlResult::Status::FileError);
        EXPECT_EQ(result.GetMessage(), "T:\\good.xml: cannot write: File too large");
    }
    EXPECT_EQ(xmltest::ReadBytes(Host("good.xml")), kGood);

    // A name longer than the host takes: the save fails once its data is written, and leaves nothing.
    const std::string longName(256, 'n');
    EXPECT_EQ(m_doc.SaveFile("T:\\" + longName).GetStatus(), XmlResult::Status::FileError);

    fs::create_directory(Host("folder"));
    EXPECT_EQ(m_doc.SaveFile("T:\\folder").GetStatus(), XmlResult::Status::FileError);
    EXPECT_TRUE(fs::is_directory(Host("folder")));

    EXPECT_EQ(Entries(), (std::set<std::string>{"good.xml", "folder"}));
}

TEST_F(XmlDocumentFile, SaveIntoReadOnlyFolderFails)
{
    WriteGood("good.xml");
    fs::permissions(m_folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read |
                                  fs::perms::others_exec);
    XmlResult result;
    ASSERT_TRUE(WithPermissionsBinding([&] { result = m_doc.SaveFile("T:\\good.xml"); }));
    EXPECT_EQ(result.GetStatus(), XmlResult::Status::FileError);
    EXPECT_EQ(result.GetMessage(), "T:\\good.xml: cannot write: Permission denied");
    EXPECT_EQ(xmltest::ReadBytes(Host("good.xml")), kGood);
    EXPECT_EQ(Entries(), std::set<std::string>{"good.xml"});
}
