#include "audio/MciCommand.h"

#include <QStringList>

namespace {

// Parsed by hand, not with regular expressions: a path may hold bytes that
// are not UTF-8, which the regular-expression engine refuses to look at.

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

QStringList wordsOf(const QString& text)
{
    QStringList words;
    qsizetype start = -1;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        const bool blank = i == text.size() || text[i].isSpace();
        if (!blank && start < 0)
            start = i;
        if (blank && start >= 0) {
            words << text.mid(start, i - start);
            start = -1;
        }
    }
    return words;
}

// The position before the blanks that end just before 'end' (at or after
// 'floor'), or -1 when there are none.
qsizetype beforeBlanks(const QString& text, qsizetype end, qsizetype floor)
{
    qsizetype i = end;
    while (i > floor && text[i - 1].isSpace())
        --i;
    return i < end ? i : -1;
}

// open "<path>" alias <name>: the path runs to the last quote that the alias
// clause follows, so it may hold quotes and the word alias itself.
MciParseResult parseOpen(const QString& text)
{
    constexpr qsizetype kAfterVerb = 4;  // "open", followed by blanks
    constexpr qsizetype kKeywordLength = 5;  // "alias"
    const QString trimmed = text.trimmed();
    qsizetype quote = kAfterVerb;
    while (quote < trimmed.size() && trimmed[quote].isSpace())
        ++quote;
    if (quote == kAfterVerb || quote >= trimmed.size() || trimmed[quote] != u'"')
        return failure(MciError::InvalidParameters);
    qsizetype aliasStart = trimmed.size();
    while (aliasStart > quote && !trimmed[aliasStart - 1].isSpace())
        --aliasStart;
    const qsizetype keywordEnd = beforeBlanks(trimmed, aliasStart, quote);
    const qsizetype keywordStart = keywordEnd - kKeywordLength;
    if (keywordEnd < 0 || keywordStart <= quote ||
        !equalsIgnoringCase(trimmed.mid(keywordStart, kKeywordLength), "alias"))
        return failure(MciError::InvalidParameters);
    const qsizetype closingQuote = beforeBlanks(trimmed, keywordStart, quote) - 1;
    if (closingQuote <= quote || trimmed[closingQuote] != u'"')
        return failure(MciError::InvalidParameters);
    return success(MciVerb::Open, trimmed.mid(aliasStart), trimmed.mid(quote + 1, closingQuote - quote - 1));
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
    const QStringList words = wordsOf(text);
    if (words.isEmpty())
        return failure(MciError::UnrecognisedCommand);
    if (equalsIgnoringCase(words.front(), "open"))
        return parseOpen(text);
    return parseOnAlias(words);
}
