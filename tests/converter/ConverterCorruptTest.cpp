// Corrupt model files through the built program: every one fails with a log line and exit code 1, leaves no file
// (partial or temporary) in the output folder, keeps a good file that was there, and crashes nothing (the
// program runs under the sanitizers too).
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/converter/ConverterTestSupport.h"
#include "samples/models/SampleModel.h"

namespace {

using convtest::Machine;
using Files = std::vector<std::string>;

struct Corruption {
    const char* name;
    std::string (*make)(const std::string& good);
};

std::string Truncated(const std::string& good, std::size_t n) { return good.substr(0, std::min(n, good.size())); }

// Random bytes over the start of the object stream (the first entity's class record), where no value is free
// data; the seed is fixed so a failure repeats.
std::string Scrambled(const std::string& good, unsigned seed)
{
    std::string bytes = good;
    std::mt19937 random(seed);
    for (std::size_t k = 8; k < 16; ++k)
        bytes[k] = static_cast<char>(random());
    return bytes;
}

const Corruption kLegacyCorruptions[] = {
    {"empty", [](const std::string&) { return std::string(); }},
    {"magic only", [](const std::string& g) { return Truncated(g, 4); }},
    {"cut in the class record", [](const std::string& g) { return Truncated(g, 14); }},
    {"cut in the points", [](const std::string& g) { return Truncated(g, 60); }},
    {"cut before the view points", [](const std::string& g) { return Truncated(g, g.size() - 60); }},
    {"last byte missing", [](const std::string& g) { return Truncated(g, g.size() - 1); }},
    {"bad magic", [](const std::string& g) { return "VKM2" + g.substr(4); }},
    {"bad version", [](const std::string& g) { return g.substr(0, 4) + std::string("\x06\x00", 2) + g.substr(6); }},
    {"bytes after the model", [](const std::string& g) { return g + "x"; }},
    {"huge point count", [](const std::string& g) {
         // The first entity's class record, name and type are known: the count follows them.
         std::string bytes = g;
         const std::size_t at = bytes.find("SOR") + 4;
         bytes.replace(at, 2, std::string("\xFF\xFF\xFF\xFF\xFF\x7F", 6));
         return bytes;
     }},
    {"scrambled 1", [](const std::string& g) { return Scrambled(g, 1); }},
    {"scrambled 2", [](const std::string& g) { return Scrambled(g, 2); }},
    {"scrambled 3", [](const std::string& g) { return Scrambled(g, 3); }},
    {"scrambled 4", [](const std::string& g) { return Scrambled(g, 4); }},
};

const Corruption kCurrentCorruptions[] = {
    {"empty", [](const std::string&) { return std::string(); }},
    {"cut in half", [](const std::string& g) { return Truncated(g, g.size() / 2); }},
    // Its first bytes damaged: the declaration becomes text before the root.
    {"text before the root", [](const std::string& g) { return "junk" + g.substr(2); }},
    {"text after the root", [](const std::string& g) { return g + "junk"; }},
    {"another root", [](const std::string&) { return std::string("<Model><Ver>1</Ver><Ents/></Model>"); }},
    {"another version", [](const std::string&) { return std::string("<ZqModel><Ver>2</Ver><Ents/></ZqModel>"); }},
    {"no entity list", [](const std::string&) { return std::string("<ZqModel><Ver>1</Ver></ZqModel>"); }},
    {"count beyond the points", [](const std::string&) {
         return std::string("<ZqModel><Ver>1</Ver><Ents><Ent Nm=\"a\" Tp=\"b\"><Vis>true</Vis><N>2000000000</N>"
                            "<Pts>1 2 3</Pts></Ent></Ents></ZqModel>");
     }},
    {"entity without a name", [](const std::string&) {
         return std::string("<ZqModel><Ver>1</Ver><Ents><Ent Tp=\"b\"><Vis>true</Vis><N>0</N></Ent></Ents></ZqModel>");
     }},
    {"line kinds that do not match", [](const std::string& g) {
         std::string text = g;
         const std::size_t at = text.find("<T>");
         text.replace(at, 4, "<T>1 ");
         return text;
     }},
};

void ExpectRefused(const Corruption& c, const std::string& good, const std::string& input, const std::string& output)
{
    SCOPED_TRACE(c.name);
    Machine m;
    Machine::Write(m.Work("in/" + input), c.make(good));
    // A good file already in the output's place stays as it was.
    Machine::Write(m.Work("out/" + output), "good file");
    const convtest::RunResult r = m.Run({"in/" + input, "out/" + output});
    EXPECT_EQ(r.nExit, 1) << r.strErr;
    EXPECT_EQ(Machine::Files(m.Work("out")), (Files{output}));
    EXPECT_EQ(Machine::Read(m.Work("out/" + output)), "good file");
    EXPECT_NE(m.Log().find("wqconv error: Could not load " + Machine::System(m.Work("in/" + input))), std::string::npos)
        << m.Log();
}

std::string GoodBytes(bool bLegacy)
{
    Machine m;
    const std::string path = m.Work(bLegacy ? "good.vkm" : "good.mzq");
    const bool bWritten = bLegacy ? samplemodel::WriteLegacy(samplemodel::SampleModel(), Machine::System(path))
                                  : samplemodel::WriteCurrent(samplemodel::SampleModel(), Machine::System(path));
    EXPECT_TRUE(bWritten);
    return Machine::Read(path);
}

TEST(Converter_Corrupt, LegacyFilesAreRefusedWhole)
{
    const std::string good = GoodBytes(true);
    ASSERT_GT(good.size(), 200u);
    for (const Corruption& c : kLegacyCorruptions)
        ExpectRefused(c, good, "m.vkm", "m.mzq");
}

TEST(Converter_Corrupt, CurrentFilesAreRefusedWhole)
{
    const std::string good = GoodBytes(false);
    ASSERT_NE(good.find("<T>"), std::string::npos);
    for (const Corruption& c : kCurrentCorruptions)
        ExpectRefused(c, good, "m.mzq", "m.vkm");
}

// Every kind of field the current file holds, damaged so that it is no value of its kind: the load fails and
// says which field and why, the conversion exits 1 and writes nothing. The model whole converts.
TEST(Converter_Corrupt, DamagedNumbersOfEveryFieldKindAreRefused)
{
    const std::string good = Machine::Fixture("converter/every_field.mzq");
    ASSERT_FALSE(good.empty());
    struct Case {
        const char* from;  // a text the fixture holds once
        const char* to;
        std::string why;   // what the converter says
    };
    const std::string ent = "/ZqModel/Ents/Ent";
    const Case cases[] = {
        {"<Ver>1</Ver>", "<Ver>one</Ver>", "/ZqModel/Ver: \"one\" is not a whole number of 32 bits"},
        {"<Ver>1</Ver>", "<Ver>1.0</Ver>", "/ZqModel/Ver: \"1.0\" is not a whole number of 32 bits"},
        {"<Vis>false</Vis>", "<Vis>maybe</Vis>", ent + "/Vis: \"maybe\" is not true, false, 1 or 0"},
        {"<N>2</N>", "<N>2x</N>", ent + "/N: \"2x\" is not a whole number of 32 bits"},
        {"<N>2</N>", "<N>4294967298</N>", ent + "/N: \"4294967298\" is not a whole number of 32 bits"},
        {"<Pts>1 2 3 4 5 6</Pts>", "<Pts>1 2 3 4 5 1e400</Pts>", ent + "/Pts: value 6, \"1e400\", is not a finite number"},
        {"<Pts>1 2 3 4 5 6</Pts>", "<Pts>1 2 nan 4 5 6</Pts>", ent + "/Pts: value 3, \"nan\", is not a finite number"},
        {"<Cl>true</Cl>", "<Cl>yes</Cl>", ent + "/MLS/Cl: \"yes\" is not true, false, 1 or 0"},
        {"<Dt>7</Dt>", "<Dt>xyz</Dt>", ent + "/MLS/LsP/P2D[1]/El/Dt: \"xyz\" is not a whole number of 32 bits"},
        {"<Sl>true</Sl>", "<Sl>maybe</Sl>", ent + "/MLS/Lns/El[1]/Sl: \"maybe\" is not true, false, 1 or 0"},
        {"<Cd>4 0</Cd>", "<Cd>4 inf</Cd>", ent + "/MLS/LsP/P2D[2]/Cd: value 2, \"inf\", is not a finite number"},
        {"<Cd>4 0</Cd>", "<Cd>4</Cd>", ent + "/MLS/LsP/P2D[2]/Cd: 1 values where 2 are asked"},
        {"<T>0 1 0</T>", "<T>0 one 0</T>", ent + "/MLS/Lns/T: value 2, \"one\", is not a whole number of 32 bits"},
        {"<Cvr>0.5</Cvr>", "<Cvr>abc</Cvr>", ent + "/MLS/Lns/MAr/Cvr: \"abc\" is not a finite number"},
        {"<Cvr>0.5</Cvr>", "<Cvr>1e400</Cvr>", ent + "/MLS/Lns/MAr/Cvr: \"1e400\" is not a finite number"},
        {"<Cvr>0.5</Cvr>", "<Cvr>-nan</Cvr>", ent + "/MLS/Lns/MAr/Cvr: \"-nan\" is not a finite number"},
        {"<Vps Dflt=\"0\">", "<Vps Dflt=\"first\">", "/ZqModel/Vps: the attribute Dflt, \"first\", is not a whole number"},
        {"<Eye>0 0 10</Eye>", "<Eye>0 0 ten</Eye>", "/ZqModel/Vps/Vp/Eye: value 3, \"ten\", is not a finite number"},
        {"<Tgt>0 0 0</Tgt>", "<Tgt>0 0 -inf</Tgt>", "/ZqModel/Vps/Vp/Tgt: value 3, \"-inf\", is not a finite number"},
        // A name is text: one that XML refuses makes the file no document, told by its line.
        {"Nm=\"Ring\"", "Nm=\"Out&bogus;line\"", "line 5, column 6: an entity XML does not define: &bogus;"},
        {"Nm=\"Ring\"", "Nm=\"Ring &#0;\"", "line 5, column 6: a character XML does not allow"},
    };
    {
        Machine m;
        Machine::Write(m.Work("in.mzq"), good);
        const convtest::RunResult r = m.Run({"in.mzq", "out.vkm"});
        ASSERT_EQ(r.nExit, 0) << r.strErr;
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.to);
        Machine m;
        std::string bytes = good;
        const std::size_t at = bytes.find(c.from);
        ASSERT_NE(at, std::string::npos);
        ASSERT_EQ(bytes.find(c.from, at + 1), std::string::npos) << "the fixture holds it once";
        Machine::Write(m.Work("in.mzq"), bytes.replace(at, std::strlen(c.from), c.to));
        const convtest::RunResult r = m.Run({"in.mzq", "out.vkm"});
        EXPECT_EQ(r.nExit, 1);
        EXPECT_EQ(r.strErr, "wqconv: Conversion of " + Machine::System(m.Work("in.mzq")) + " failed: " + c.why + "\n");
        EXPECT_EQ(Machine::Files(m.Work()), (Files{"in.mzq"}));
        EXPECT_NE(m.Log().find("wqconv error: Could not load " + Machine::System(m.Work("in.mzq"))), std::string::npos);
    }
}

}  // namespace
