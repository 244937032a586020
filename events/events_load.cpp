// Reading event_files.txt, the XML event files and the events they hold.
#include <tinyxml2.h>

#include <boost/algorithm/string/trim.hpp>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <optional>
#include <unordered_map>
#include <vector>

#include "core/fatal.h"
#include "core/format.h"
#include "core/log.h"
#include "core/stringbase.h"
#include "core/text.h"
#include "events/events.h"
#include "events/events_xml.h"
#include "game/load_files.h"
#include "game/table_fields.h"
#include "platform/paths.h"

// Returns the string-base text, trimmed of surrounding blanks, when the attribute or element text
// is a key of the string base; otherwise it decodes the text from UTF-8 as written. A null text,
// such as a missing attribute, gives an empty string.
std::wstring ConvertXmlText(const char* text)
{
    if (!text)
        return std::wstring();
    if (g_StringBase.HasKey(text)) {
        std::wstring translated = g_StringBase.GetText(text);
        boost::algorithm::trim(translated);
        return translated;
    }
    return Utf8ToWide(text);
}

namespace event_xml {

// A null element is allowed and gives an empty string, the same as an element with no text.
std::wstring ElementText(const tinyxml2::XMLElement* element)
{
    return ConvertXmlText(element ? element->GetText() : nullptr);
}

// Gives nullopt for a missing attribute, text that does not parse as a decimal, or a NaN or
// infinite result. The element must not be null, because it is dereferenced before any check.
std::optional<double> DecimalAttribute(const tinyxml2::XMLElement* element, const char* name)
{
    const char* text = element->Attribute(name);
    double value = 0.0;
    if (!text || !ParseDouble(std::string_view(text), value) || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// Gives nullopt when the attribute is missing, is not a whole number, or lies outside int32. For
// example "3000000000" parses as a long long but is above INT32_MAX, so it is refused here rather
// than wrapped.
std::optional<int32_t> WholeAttribute(const tinyxml2::XMLElement* element, const char* name)
{
    const char* text = element->Attribute(name);
    const std::optional<long long> value = text ? WholeNumberIn(Utf8ToWide(text)) : std::nullopt;
    if (!value || *value < INT32_MIN || *value > INT32_MAX)
        return std::nullopt;
    return int32_t(*value);
}

// A missing or unusable attribute leaves the field untouched, so the value it had before the call
// stays in place.
void ReadNumber(const tinyxml2::XMLElement* element, const char* name, double& field)
{
    if (const std::optional<double> value = DecimalAttribute(element, name))
        field = *value;
}

// The buffer of 8 holds the longest name, "param9", with its terminator. Each index 0 to 9 is read
// independently, so a missing param3 does not stop param4 from being read.
void ReadParams(const tinyxml2::XMLElement* element, std::array<double, 10>& params)
{
    char name[8];
    for (int i = 0; i < 10; ++i) {
        std::snprintf(name, sizeof name, "param%d", i);
        ReadNumber(element, name, params[size_t(i)]);
    }
}

// Records the operand's own XML line so that later messages can point at it.
void ParseOperand(const tinyxml2::XMLElement* element, cEventOperand& operand)
{
    operand.line = element->GetLineNum();
    operand.method = ConvertXmlText(element->Attribute("method"));
    ReadNumber(element, "constValue", operand.constValue);
    ReadParams(element, operand.param);
}

// Any of the three children may be absent, and its part of the expression then keeps its default.
// The expression's line comes only from the operator element, so an expression without an operator
// keeps its default line.
void ParseExpression(const tinyxml2::XMLElement* element, cEventExpression& expression)
{
    if (const tinyxml2::XMLElement* left = element->FirstChildElement("leftOperand"))
        ParseOperand(left, expression.leftOperand);
    if (const tinyxml2::XMLElement* right = element->FirstChildElement("rightOperand"))
        ParseOperand(right, expression.rightOperand);
    if (const tinyxml2::XMLElement* op = element->FirstChildElement("operator")) {
        expression.line = op->GetLineNum();
        expression.op = ConvertXmlText(op->Attribute("value"));
    }
}

// The buffer of 16 fits "paramString3". A missing paramString attribute yields an empty string
// through ConvertXmlText.
void ParseEffect(const tinyxml2::XMLElement* element, cEventEffect& effect)
{
    effect.line = element->GetLineNum();
    effect.method = ConvertXmlText(element->Attribute("method"));
    ReadParams(element, effect.param);
    char name[16];
    for (int i = 0; i < 4; ++i) {
        std::snprintf(name, sizeof name, "paramString%d", i);
        effect.paramString[size_t(i)] = ConvertXmlText(element->Attribute(name));
    }
}

namespace {

// A required integer attribute; a missing or malformed one ends the program.
int32_t RequiredInt(const tinyxml2::XMLElement* element, const char* attribute, const wchar_t* message)
{
    // The message must hold exactly one %i, which receives the element's line; without the value
    // the program ends and this call never returns.
    const std::optional<int32_t> value = WholeAttribute(element, attribute);
    if (!value)
        FatalExit(1, FormatText(message, element->GetLineNum()));
    return *value;
}

// The begin flag only chooses which element name the error messages report; both branches read
// day, month and year in the same way.
void ParseDate(const tinyxml2::XMLElement* element, sEventDate& date, bool begin)
{
    if (begin) {
        date.day = RequiredInt(element, "day",
                               L"ERROR: <beginDate> at line %i has no 'day' attribute or it's not an integer!");
        date.month = RequiredInt(element, "month",
                                 L"ERROR: <beginDate> at line %i has no 'month' attribute or it's not an integer!");
        date.year = RequiredInt(element, "year",
                                L"ERROR: <beginDate> at line %i has no 'year' attribute or it's not an integer!");
    } else {
        date.day = RequiredInt(element, "day",
                               L"ERROR: <endDate> at line %i has no 'day' attribute or it's not an integer!");
        date.month = RequiredInt(element, "month",
                                 L"ERROR: <endDate> at line %i has no 'month' attribute or it's not an integer!");
        date.year = RequiredInt(element, "year",
                                L"ERROR: <endDate> at line %i has no 'year' attribute or it's not an integer!");
    }
}

// optionID and chanceAI are optional and keep their defaults when absent. Children are read in
// document order, so a repeated description or tooltip overwrites the earlier one, while effects
// from every <effects> child are appended in order.
void ParseOption(const tinyxml2::XMLElement* element, cEventOption& option)
{
    if (const std::optional<int32_t> id = WholeAttribute(element, "optionID"))
        option.optionID = *id;
    if (const std::optional<int32_t> chance = WholeAttribute(element, "chanceAI"))
        option.chanceAI = *chance;
    for (const tinyxml2::XMLElement* child = element->FirstChildElement(); child; child = child->NextSiblingElement()) {
        const char* name = child->Value();
        if (std::strcmp(name, "description") == 0)
            option.text = ElementText(child);
        else if (std::strcmp(name, "tooltip") == 0)
            option.tooltip = ElementText(child);
        else if (std::strcmp(name, "effects") == 0) {
            for (const tinyxml2::XMLElement* e = child->FirstChildElement("effect"); e; e = e->NextSiblingElement("effect")) {
                cEventEffect effect;
                ParseEffect(e, effect);
                option.effects.push_back(std::move(effect));
            }
        }
    }
}

// Only the element names "and" and "or" count as condition nodes.
bool IsConditionNode(const tinyxml2::XMLElement* element)
{
    return std::strcmp(element->Value(), "and") == 0 || std::strcmp(element->Value(), "or") == 0;
}

} // namespace

// The four required attributes end the program when they are missing or malformed. A missing
// enableInPbem counts as 1. A repeated title, description, image or date takes the last one,
// because each assignment overwrites the field.
void ReadEvent(const tinyxml2::XMLElement* element, cZdarzenie& event)
{
    event.line = element->GetLineNum();
    event.eventID = RequiredInt(element, "eventID",
                                L"ERROR: <event> at line %i has no eventID attribute or it's not an integer!");
    LogLine(L"Loading event id=%i at line %i", event.eventID, event.line);
    event.countryID = RequiredInt(element, "countryID",
                                  L"ERROR: <event> at line %i has no countryID attribute or it's not an integer!");
    event.visibleByPlayer = RequiredInt(
        element, "visibleByPlayer", L"ERROR: <event> at line %i has no visibleByPlayer attribute or it's not an integer!");
    event.oneTimeChecking = RequiredInt(
        element, "oneTimeChecking", L"ERROR: <event> at line %i has no oneTimeChecking attribute or it's not an integer!");
    event.enableInPbem = WholeAttribute(element, "enableInPbem").value_or(1);

    // Children are read in order, so a later <beginDate> or <endDate> replaces an earlier one.
    for (const tinyxml2::XMLElement* child = element->FirstChildElement(); child; child = child->NextSiblingElement()) {
        const char* name = child->Value();
        if (std::strcmp(name, "title") == 0)
            event.title = ElementText(child);
        else if (std::strcmp(name, "description") == 0)
            event.description = ElementText(child);
        else if (std::strcmp(name, "image") == 0)
            event.image = ElementText(child);
        else if (std::strcmp(name, "beginDate") == 0)
            ParseDate(child, event.beginDate, true);
        else if (std::strcmp(name, "endDate") == 0)
            ParseDate(child, event.endDate, false);
        else if (std::strcmp(name, "condition") == 0) {
            // Only the first and/or child of <condition> becomes the event's condition; the loop
            // stops there, and any sibling after it is not read.
            for (const tinyxml2::XMLElement* node = child->FirstChildElement(); node; node = node->NextSiblingElement())
                if (IsConditionNode(node)) {
                    ParseConditionNode(node, event.condition);
                    break;
                }
        } else if (std::strcmp(name, "options") == 0) {
            for (const tinyxml2::XMLElement* o = child->FirstChildElement("option"); o; o = o->NextSiblingElement("option")) {
                cEventOption option;
                ParseOption(o, option);
                event.options.push_back(std::move(option));
            }
        }
    }
}

} // namespace event_xml

// Recursive: the expressions of a node are collected first and its nested and/or nodes after them.
// The two lists are kept apart, so how expressions and nested nodes were interleaved in the XML is
// not kept. The recursion depth follows the nesting depth of the file.
void ParseConditionNode(const tinyxml2::XMLElement* element, cEventCondition& node)
{
    node.isOr = std::strcmp(element->Value(), "or") == 0;
    for (const tinyxml2::XMLElement* e = element->FirstChildElement("expression"); e; e = e->NextSiblingElement("expression")) {
        cEventExpression expression;
        event_xml::ParseExpression(e, expression);
        node.expressions.push_back(std::move(expression));
    }
    for (const tinyxml2::XMLElement* c = element->FirstChildElement(); c; c = c->NextSiblingElement()) {
        if (std::strcmp(c->Value(), "and") != 0 && std::strcmp(c->Value(), "or") != 0)
            continue;
        cEventCondition child;
        ParseConditionNode(c, child);
        node.children.push_back(std::move(child));
    }
}

namespace {

// Europe 1939's events are 120 KB: no scenario's come near this, and a larger file is refused
// before it is read.
constexpr uintmax_t kMaxEventFileBytes = 8u << 20;
// Nor this many files: each is parsed, validated and kept whole.
constexpr size_t kMaxEventFiles = 64;
// A file name longer than a path can be is told cut.
constexpr size_t kMaxShownFileName = 260;

// Reads and parses one listed file; false after logging why it cannot be used.
bool ParseEventFile(const std::string& listPath, int listLine, const std::string& name, tinyxml2::XMLDocument& xml)
{
    // Read as every text file of the game is: the mark and the line ends of any editor.
    const sFileRead read = ReadTextFile(HostPath(name), kMaxEventFileBytes);
    // A folder is reported on its own, before the general unreadable case below, so the author is
    // told exactly what the list line names.
    if (read.fault == sFileRead::eFault::kUnreadable && read.error == std::errc::is_a_directory) {
        LogLine(L"ERROR: line %i of %S names %S, which is a folder, not an event file", listLine, listPath, name);
        return false;
    }
    if (read.fault == sFileRead::eFault::kTooLarge) {
        // The size is shown in whole MB, rounded down and capped at INT32_MAX to fit the int
        // argument. For example, a 20 MB file shows as 20 against the limit of 8.
        LogLine(L"ERROR: line %i of %S names %S, of %i MB; an event file may hold at most %i MB", listLine, listPath,
                name, int(std::min<uintmax_t>(read.size >> 20, INT32_MAX)), int(kMaxEventFileBytes >> 20));
        return false;
    }
    // The name is never empty here, because the caller skips empty lines, so name[0] can be read.
    // A list line starting with '#' gets the extra hint.
    if (read.fault == sFileRead::eFault::kMissing || read.fault == sFileRead::eFault::kUnreadable) {
        // Only ';' begins a comment of the list: a line begun otherwise is taken for a file.
        LogLine(L"ERROR: line %i of %S names %S, which cannot be opened%s", listLine, listPath, name,
                name[0] == '#' ? L" (a comment line of the list begins with ';')" : L"");
        LogLine(read.Why(Utf8ToWide(name)));
        return false;
    }
    // Any other fault reported by the read ends up here, with the read's own explanation.
    if (!read.Ok()) {
        LogLine(L"ERROR: line %i of %S names %S: %s", listLine, listPath, name, read.Why(Utf8ToWide(name)));
        return false;
    }
    const std::string* bytes = &read.bytes;
    // The parse is given an explicit size, so the bytes do not need a terminating zero.
    if (xml.Parse(bytes->data(), bytes->size()) != tinyxml2::XML_SUCCESS) {
        // The parser's reason and line, so that the author finds the fault without guessing.
        LogLine(L"%S at line %i", xml.ErrorName(), xml.ErrorLineNum());
        return false;
    }
    return true;
}

// The attributes of an event file that hold numbers, by element: whole numbers for the
// event, its dates and options, decimals for operands and effects.
struct sNumberAttributes
{
    const char* element;
    bool whole;
    std::vector<const char*> names;
};

// Built once, on the first call, as a function-local static. Operands accept constValue as well as
// param0 to param9, while effects accept only the params.
const std::vector<sNumberAttributes>& NumberAttributes()
{
    static const std::vector<sNumberAttributes> list = [] {
        std::vector<const char*> params;
        for (const char* name : {"param0", "param1", "param2", "param3", "param4", "param5", "param6", "param7",
                                 "param8", "param9"})
            params.push_back(name);
        std::vector<const char*> operand = params;
        operand.push_back("constValue");
        return std::vector<sNumberAttributes>{
            {"event", true, {"eventID", "countryID", "visibleByPlayer", "oneTimeChecking", "enableInPbem"}},
            {"beginDate", true, {"day", "month", "year"}},
            {"endDate", true, {"day", "month", "year"}},
            {"option", true, {"optionID", "chanceAI"}},
            {"leftOperand", false, operand},
            {"rightOperand", false, operand},
            {"effect", false, params},
        };
    }();
    return list;
}

// The XML reader would take "12abc" as 12 and "nan" as a number, and an attribute that is no
// number would be left unset without a word: each is refused with its file, line and event,
// as a damaged table is.
void RefuseMalformedNumbers(const tinyxml2::XMLElement* element, const std::string& file,
                            const tinyxml2::XMLElement* event)
{
    // The nearest enclosing <event> is passed down the recursion, so every message can name the
    // event the bad attribute belongs to.
    if (std::strcmp(element->Value(), "event") == 0)
        event = element;
    for (const sNumberAttributes& kind : NumberAttributes()) {
        if (std::strcmp(element->Value(), kind.element) != 0)
            continue;
        for (const char* name : kind.names) {
            const char* text = element->Attribute(name);
            // An absent attribute is accepted. A present one is refused only when the same parser
            // the loaders use would reject it, so the check and the read always agree.
            if (!text || (kind.whole ? event_xml::WholeAttribute(element, name).has_value()
                                     : event_xml::DecimalAttribute(element, name).has_value()))
                continue;
            const std::wstring shown = Shown(Utf8ToWide(text));
            std::wstring why = shown + L" is not a number";
            // For a whole-number attribute the message tells apart text that is a whole number but
            // lies outside int32 (for example 3000000000) from text that is not a whole number at
            // all.
            if (kind.whole)
                why = WholeNumberIn(Utf8ToWide(text)) ? FormatText(L"%s is outside %i to %i", TrimSpaces(Utf8ToWide(text)),
                                                                 INT32_MIN, INT32_MAX)
                                                      : shown + L" is not a whole number";
            std::wstring which = FormatText(L"%S, outside every event", name);
            if (event) {
                const std::optional<int32_t> id = event_xml::WholeAttribute(event, "eventID");
                which = id ? FormatText(L"%S of event id=%i at line %i", name, *id, event->GetLineNum())
                           : FormatText(L"%S of event at line %i", name, event->GetLineNum());
            }
            FatalExit(1, FormatText(L"%S, line %i (%s): %s", file, element->GetLineNum(), which, why));
        }
    }
    // Every element at any depth is checked against the table by its name, so an <effect> or
    // <option> is checked wherever it stands in the file.
    for (const tinyxml2::XMLElement* child = element->FirstChildElement(); child; child = child->NextSiblingElement())
        RefuseMalformedNumbers(child, file, event);
}

} // namespace

void cZdarzenia::LoadEventFiles(const std::string& scenario)
{
    LoadEventFilesFrom("data\\scenarios\\" + scenario + "\\event_files.txt");
}

void cZdarzenia::LoadEventFilesFrom(const std::string& listPath)
{
    LogLine(L"Initializing XML events file");
    // Clearing first means that a second load replaces the earlier documents instead of adding to
    // them.
    documents.clear();

    const std::wstring listName = Utf8ToWide(listPath);
    auto list = ReadLoadTextFile(listName);
    // A missing list is not an error: the scenario simply loads with no documents.
    if (!list)
        return; // a scenario without events
    const std::string_view text = *list;

    int lineNumber = 0;
    for (std::string line : SplitText(text, '\n')) {
        ++lineNumber;
        // Line ends and trailing blanks are never part of a file name (Windows drops them too).
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
            line.pop_back();
        if (line.empty() || line[0] == ';')
            continue;
        // The list and its line are named: a long line would otherwise be told with no place to look.
        const std::wstring exitLine =
            FormatText(L"ERROR initializing events from file %S (%S, line %i). Exiting...",
                       line.size() > kMaxShownFileName ? line.substr(0, kMaxShownFileName) + "..." : line, listPath,
                       lineNumber);
        // The check runs before the next document is added, so at most 64 files load and a 65th
        // listed file ends the program.
        if (documents.size() == kMaxEventFiles) {
            LogLine(L"ERROR: line %i of %S lists more than %i event files", lineNumber, listPath, int(kMaxEventFiles));
            FatalExit(1, exitLine);
        }
        sEventDocument document;
        document.fileName = line;
        // Texts keep their blanks and line breaks: an author breaks a description on purpose.
        document.xml = std::make_unique<tinyxml2::XMLDocument>(true, tinyxml2::PRESERVE_WHITESPACE);
        // The document is stored before it is parsed. It holds the XMLDocument through a
        // unique_ptr, so the parsed tree keeps its address when the vector grows, and the elements
        // read later stay valid.
        documents.push_back(std::move(document));
        if (!ParseEventFile(listPath, lineNumber, line, *documents.back().xml))
            // A game without its events is not the scenario; code 1, as 0 would report success.
            FatalExit(1, exitLine);
        // Validation runs right after each parse, so a malformed number ends the program before
        // any event is built from the file. A document without a root element is skipped here.
        if (const tinyxml2::XMLElement* root = documents.back().xml->RootElement())
            RefuseMalformedNumbers(root, line, nullptr);
    }
}

void cZdarzenia::LoadAllEventsFromDom()
{
    LogLine(L"*****************************");
    LogLine(L"*LOADING ALL EVENTS FROM DOM*");
    LogLine(L"*****************************");
    // largestId starts at -1, meaning "no event", and smallestId starts at 0, so smallestId falls
    // below 0 only when some event has a negative id. The running values carry across all
    // documents.
    events.clear();
    int32_t largestId = -1;
    int32_t smallestId = 0;
    for (const sEventDocument& document : documents)
        LoadEventsFromDocument(document, largestId, smallestId);

    LogLine(L"Reserving memory for event bool vector... Max no. of events is %d, event with ID higher than %d will crash...",
            kMaxEventId, kMaxEventId);
    // A file with events numbered 3 and 7 leaves largestId at 7, which passes as long as 7 is at
    // most kMaxEventId. Any larger id ends the program.
    if (largestId != -1 && (largestId < 0 || largestId > kMaxEventId))
        FatalExit(1, FormatText(L"ERROR: maxID = %d (have to be >= 0 && <= %d", largestId, kMaxEventId));
    // Any negative id ends the program, because ids index the flags below.
    if (smallestId < 0)
        FatalExit(1, FormatText(L"ERROR: maxID = %d (have to be >= 0 && <= %d", smallestId, kMaxEventId));

    // There is one flag per id from 0 to largestId. Ids 3 and 7 give 8 flags, and loading no
    // events gives none.
    checkedFlags.assign(largestId >= 0 ? size_t(largestId) + 1 : 0, false);
    LogLine(L"*****************************");
    LogLine(L"*  FINISHED LOADING EVENTS  *");
    LogLine(L"*****************************");
}

void cZdarzenia::LoadEventsFromDocument(const sEventDocument& document, int32_t& largestId, int32_t& smallestId)
{
    const tinyxml2::XMLElement* root = document.xml->RootElement();
    if (!root)
        return;
    // The first event of each id, so that a long list of events is not compared pair by pair.
    std::unordered_map<int32_t, int32_t> firstLineOfId;
    // The map is seeded with the events of earlier documents, so an id repeated across two files
    // is reported as well, not only one repeated within a single file.
    for (const cZdarzenie& earlier : events)
        firstLineOfId.emplace(earlier.eventID, earlier.line);
    for (const tinyxml2::XMLElement* element = root->FirstChildElement("event"); element;
         element = element->NextSiblingElement("event")) {
        cZdarzenie event;
        event_xml::ReadEvent(element, event);
        if (event.eventID > largestId)
            largestId = event.eventID;
        if (event.eventID < smallestId)
            smallestId = event.eventID;
        // Two events of one id share a checked flag: the author is told, the events load as written.
        const auto [first, isNew] = firstLineOfId.emplace(event.eventID, event.line);
        // emplace keeps the first line for an id, so every repeat is reported against the first
        // event with that id, not against the previous repeat.
        if (!isNew)
            LogLine(L"WARNING: <event> at line %i in %S repeats event id=%i of an earlier event (line %i); "
                    L"a forced firing takes the first",
                    event.line, document.fileName, event.eventID, first->second);
        events.push_back(std::move(event));
    }
}
