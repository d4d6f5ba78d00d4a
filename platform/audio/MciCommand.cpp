#include "audio/MciCommand.h"

#include <QRegularExpression>
#include <QStringList>

namespace {

bool equalsIgnoringCase(const QString& text, const char* keywords)
{
    return text.compare(QLatin1String(keywords), Qt::CaseInsensitive) == 0;
}

MciParseResult failure(MciError error)
{
    return {error, {}};
}

MciParseResult success(MciVerb verb, const QString& alias, const QString& path = QString())
{
    return {MciError::None, {verb, alias, path}};
}

MciParseResult parseOpen(const QString& text)
{
    // Greedy: the path runs to the last quote that the alias clause follows.
    static const QRegularExpression form(
        QStringLiteral(R"re(^\s*open\s+"(.*)"\s+alias\s+(\S+)\s*$)re"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch match = form.match(text);
    if (!match.hasMatch())
        return failure(MciError::InvalidParameters);
    return success(MciVerb::Open, match.captured(2), match.captured(1));
}

// The verbs other than open: "<verb> <alias>" followed by fixed words.
MciParseResult parseOnAlias(const QStringList& words)
{
    struct Form {
        const char* verb;
        MciVerb meaning;
        const char* tail;  // the words after the alias
    };
    static const Form forms[] = {
        {"play", MciVerb::Play, ""},
        {"stop", MciVerb::Stop, ""},
        {"seek", MciVerb::SeekToStart, "to 0"},
        {"status", MciVerb::StatusMode, "mode"},
        {"close", MciVerb::Close, ""},
    };
    for (const Form& form : forms) {
        if (!equalsIgnoringCase(words.front(), form.verb))
            continue;
        if (words.size() < 2 || !equalsIgnoringCase(words.mid(2).join(' '), form.tail))
            return failure(MciError::InvalidParameters);
        return success(form.meaning, words[1]);
    }
    return failure(MciError::UnrecognisedCommand);
}

}  // namespace

MciParseResult parseMciCommand(const QString& text)
{
    static const QRegularExpression blanks(QStringLiteral(R"(\s+)"));
    const QStringList words = text.split(blanks, Qt::SkipEmptyParts);
    if (words.isEmpty())
        return failure(MciError::UnrecognisedCommand);
    if (equalsIgnoringCase(words.front(), "open"))
        return parseOpen(text);
    return parseOnAlias(words);
}
