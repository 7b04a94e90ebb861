#include "core/formula_evaluator.h"

#include "core/conventions.h"
#include "core/shared_state.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

namespace xylp {

// The kinds of node and the standard functions of a compiled formula (outside the anonymous
// namespace, as is PendingError below: the evaluator's Node holds them).
enum class NodeKind : std::uint8_t {
    Empty,        // the empty text
    Literal,      // a number written in the formula
    Name,         // a variable
    Same,         // parentheses or a leading "+": the value of the inner text
    Binary,       // an operator splitting the text
    Negate,       // a leading "-"
    StdFunction,  // sin( cos( tan( sqr( abs( log( Int(
    Ln,           // ln(
    Prefix,       // P expression < count >
    Sum,          // SUM(a,b,c): evaluates its arguments, gives the empty text
    Cfh,          // CFH(x,y)
    Num,          // NUM(x,y), C3YY(x,y)
    IsOdd,
    IsEven,
    Sort,         // SORT(e,up|down): evaluates e, gives the empty text
    Left,
    Right,
    Mod,
    TicketName,    // over a ticket: x 0..5 the reds, 6 the blue, 7 HZ, 8 MAX, 9 MIN
    IsOddTicket,   // over a ticket ISODD and ISEVEN give "-1" for true
    IsEvenTicket,
};

enum class StdFunction : std::uint8_t { Sin, Cos, Tan, Sqr, Abs, Log, Int };

namespace {

bool isFormulaBlank(QChar c) { return c == u' '; }
bool isOperator(QChar c)
{
    switch (c.unicode()) {
    case u'^': case u'*': case u'/': case u'%': case u'+': case u'-': case u'&':
        return true;
    default:
        return false;
    }
}
bool isOneOf(QChar c, QStringView set) { return !c.isNull() && set.contains(c); }

int priority(QChar op)
{
    switch (op.unicode()) {
    case u'^': return 9;
    case u'*': case u'/': return 8;
    case u'&': return 6;
    case u'%': return 5;
    default: return 4;  // + -
    }
}

QStringView trimFormulaBlanks(QStringView t)
{
    qsizetype b = 0, e = t.size();
    while (b < e && isFormulaBlank(t[b])) ++b;
    while (e > b && isFormulaBlank(t[e - 1])) --e;
    return t.sliced(b, e - b);
}

bool startsWithCi(QStringView t, QStringView head) { return t.startsWith(head, Qt::CaseInsensitive); }

}  // namespace

// An error of one level of the formula, raised whenever that level is evaluated. It names the
// level's text by its place in the formula (or in the upper-cased expression of a prefix form),
// so a compiled formula holds no copies of its own text.
struct PendingError {
    std::uint32_t number = 0;
    std::shared_ptr<const QString> base;
    qsizetype offset = 0, length = 0;

    FormulaError error() const
    {
        static const QString kSource = QStringLiteral("EvaluateExpr");
        const QString text = base->sliced(offset, length);
        switch (number) {
        case FormulaError::kTooManyClosing:
            return {number, kSource, QStringLiteral("Too many )s in '") + text + u'\''};
        case FormulaError::kMissingClosing:
            return {number, kSource, QStringLiteral("Missing ')' in '") + text + u'\''};
        default:  // no apostrophe before the text
            return {number, kSource, QStringLiteral("语法错误") + text + u'\''};
        }
    }
};

namespace {

// The argument texts of a function term. The term is cut at characters, not parsed: an argument
// holds neither a comma nor a parenthesis. Missing commas or parentheses give empty arguments.
QStringView firstArgument(QStringView piece)
{
    const qsizetype open = piece.indexOf(u'(');
    if (open < 0) return {};
    QStringView rest = piece.sliced(open + 1);
    const qsizetype second = rest.indexOf(u'(');
    return second < 0 ? rest : rest.first(second);
}

QStringView lastArgument(QStringView piece)
{
    const qsizetype close = piece.indexOf(u')');
    return close < 0 ? QStringView() : piece.first(close);
}

struct Arguments {
    QStringView first, second, third;
};

Arguments cutArguments(QStringView term, int count)
{
    std::vector<QStringView> pieces;
    qsizetype from = 0;
    for (;;) {
        const qsizetype comma = term.indexOf(u',', from);
        if (comma < 0) break;
        pieces.push_back(term.sliced(from, comma - from));
        from = comma + 1;
    }
    pieces.push_back(term.sliced(from));

    Arguments a;
    a.first = firstArgument(pieces[0]);
    if (count == 2) {
        if (pieces.size() > 1) a.second = lastArgument(pieces[1]);
    } else {
        if (pieces.size() > 1) a.second = pieces[1];
        if (pieces.size() > 2) a.third = lastArgument(pieces[2]);
    }
    return a;
}

// ISODD(e), ISEVEN(e): the text after the first "(" up to the next ")".
QStringView singleArgument(QStringView term)
{
    const qsizetype open = term.indexOf(u'(');
    if (open < 0) return {};
    const qsizetype close = term.indexOf(u')', open + 1);
    return close < 0 ? QStringView() : term.sliced(open + 1, close - open - 1);
}

// SORT(e,up) / SORT(e,down): the order is named by the letter after a comma (the last one
// decides); the argument runs from the sixth character to just before ",up)" or ",down)".
QStringView sortArgument(QStringView term)
{
    qsizetype tail = 0;
    for (qsizetype i = 0; i + 1 < term.size(); ++i) {
        if (term[i] != u',') continue;
        const QChar next = term[i + 1].toUpper();
        if (next == u'U') tail = 4;
        if (next == u'D') tail = 6;
    }
    const qsizetype length = term.size() - 5 - tail;
    if (tail == 0 || length <= 0) return {};
    return term.sliced(5, length);
}

}  // namespace

struct FormulaEvaluator::Node {
    NodeKind kind = NodeKind::Empty;
    QChar op;                           // Binary
    StdFunction function{};             // StdFunction
    FormulaName name{};                 // Name
    double x = 0, y = 0;                // Cfh/Num x and y; Left/Right/Mod count; Prefix count
    FormulaValue literal;               // Literal
    std::vector<PendingError> errors;   // raised, in order, whenever the node is evaluated
    bool unknown = false;               // over a ticket: a term that is no name, function or number
    std::unique_ptr<Node> a, b, c;      // operands; Prefix: a the expression, b the ordinary way
};

namespace {

using Node = FormulaEvaluator::Node;

class Compiler {
public:
    // Roughly the bytes the compiled tree holds.
    size_t cost = 0;

    Compiler(const QString& text, bool ticket) : base_(std::make_shared<const QString>(text)), ticket_(ticket) {}
    std::unique_ptr<Node> compile() { return compile(*base_, 0); }

private:
    // Compiles a piece of the text in base_.
    std::unique_ptr<Node> compile(QStringView raw, int depth)
    {
        auto node = std::make_unique<Node>();
        cost += sizeof(Node);
        const QStringView t = trimFormulaBlanks(raw);
        if (t.isEmpty()) return node;
        if (depth > FormulaEvaluator::kMaxDepth) {
            add(*node, FormulaError::kSyntax, t);
            return node;
        }

        // The operator of lowest priority at depth 0 splits the text; among equals the last one.
        int level = 0;
        qsizetype split = -1;
        int splitPriority = 11;
        QChar prev;  // nearest non-blank character before the current one (null at the start)
        for (qsizetype i = 0; i < t.size(); ++i) {
            const QChar ch = t[i];
            if (isFormulaBlank(ch)) continue;
            if (ch == u'(') {
                ++level;
            } else if (ch == u')') {
                if (--level < 0)
                    add(*node, FormulaError::kTooManyClosing, t);
            } else if (level == 0 && isOperator(ch)) {
                qsizetype j = i + 1;
                while (j < t.size() && isFormulaBlank(t[j])) ++j;
                const QChar next = j < t.size() ? t[j] : QChar();
                const bool misplaced =
                    (isOneOf(ch, u"^*/") && (prev.isNull() || isOneOf(prev, u"+-^*/")))
                    || (prev.isNull() && isOneOf(ch, u"%&"))
                    || (next.isNull() && (isOneOf(ch, u"^*/+-") || prev == u'&'));
                if (misplaced) {
                    add(*node, FormulaError::kSyntax, t);
                    node->kind = NodeKind::Empty;
                    return node;
                }
                const bool unary = prev.isNull() || isOperator(prev);
                if (!(unary && (ch == u'+' || ch == u'-'))) {
                    const int p = priority(ch);
                    if (splitPriority >= p) {
                        split = i;
                        splitPriority = p;
                    }
                }
            }
            prev = ch;
        }
        if (level != 0)
            add(*node, FormulaError::kMissingClosing, t);

        if (split >= 0) {
            node->kind = NodeKind::Binary;
            node->op = t[split];
            node->a = compile(t.first(split), depth + 1);
            node->b = compile(t.sliced(split + 1), depth + 1);
            return node;
        }
        term(*node, t, depth, true);
        return node;
    }

    void add(Node& node, std::uint32_t number, QStringView t)
    {
        cost += sizeof(PendingError);
        node.errors.push_back({number, base_, t.data() - base_->data(), t.size()});
    }

    // A text that no operator splits: parentheses, a prefix form, a sign, a function, a name or a
    // number, tried in this order.
    void term(Node& node, QStringView t, int depth, bool allowPrefix)
    {
        const qsizetype n = t.size();
        if (n >= 2 && t.front() == u'(' && t.back() == u')') {
            node.kind = NodeKind::Same;
            node.a = compile(t.sliced(1, n - 2), depth + 1);
            return;
        }
        if (allowPrefix && (t.front() == u'P' || t.front() == u'p') && prefixForm(node, t, depth)) return;
        if (t.front() == u'-') {
            node.kind = NodeKind::Negate;
            node.a = compile(t.sliced(1), depth + 1);
            return;
        }
        if (t.front() == u'+') {
            node.kind = NodeKind::Same;
            node.a = compile(t.sliced(1), depth + 1);
            return;
        }
        if (n > 5 && t.back() == u')') {
            static const struct {
                const char16_t* head;
                StdFunction function;
            } kHeads[] = {{u"sin(", StdFunction::Sin}, {u"cos(", StdFunction::Cos},
                          {u"tan(", StdFunction::Tan}, {u"sqr(", StdFunction::Sqr},
                          {u"abs(", StdFunction::Abs}, {u"log(", StdFunction::Log},
                          {u"Int(", StdFunction::Int}};
            for (const auto& h : kHeads) {
                if (startsWithCi(t, h.head)) {
                    node.kind = NodeKind::StdFunction;
                    node.function = h.function;
                    node.a = compile(t.sliced(4, n - 5), depth + 1);
                    return;
                }
            }
        }
        if (functionWithArguments(node, t, depth)) return;
        if (n > 4 && t.back() == u')' && startsWithCi(t, u"ln(")) {
            node.kind = NodeKind::Ln;
            node.a = compile(t.sliced(3, n - 4), depth + 1);
            return;
        }
        if (ticket_) {
            if (const auto code = ticketName(t)) {
                node.kind = *code < kEmptyTicketName ? NodeKind::TicketName : NodeKind::Empty;
                node.x = *code;
                return;
            }
        } else if (const auto name = formulaName(t)) {
            node.kind = NodeKind::Name;
            node.name = *name;
            return;
        }
        if (const auto v = readStrict(t.toString())) {
            node.kind = NodeKind::Literal;
            node.literal = FormulaValue::number(*v);
            return;
        }
        node.kind = NodeKind::Empty;
        node.unknown = ticket_;
    }

    // The names of a ticket: R1..R6, the blue, HZ, MAX, MIN, then the draw names that mean
    // nothing for a ticket (kEmptyTicketName).
    static constexpr int kEmptyTicketName = 10;
    static std::optional<int> ticketName(QStringView term)
    {
        static const char16_t* const values[] = {u"R1", u"R2", u"R3", u"R4", u"R5", u"R6", u"B1", u"HZ", u"MAX", u"MIN"};
        static const char16_t* const empty[] = {
            u"QZ",  u"QB",  u"QS",  u"QG",   u"KD",  u"JZ",  u"AC",   u"FD",   u"B2",   u"PI",   u"JHGS", u"OHGS",
            u"DHGS", u"XHGS", u"ZSGS", u"JHLX", u"OHLX", u"WSZS", u"JSH", u"OSH", u"WSH", u"NUM", u"JHH", u"JHC",
            u"SJG", u"HWZ", u"DHH", u"XHH", u"SZF", u"GZF", u"HGG", u"HGZ", u"SJNUM", u"B", u"S", u"G"};
        const QString upper = term.toString().toUpper();
        if (upper == u"BLUE") return 6;
        for (int i = 0; i < int(std::size(values)); ++i)
            if (upper == QStringView(values[i])) return i;
        for (const char16_t* name : empty)
            if (upper == QStringView(name)) return kEmptyTicketName;
        return std::nullopt;
    }

    // P expression < count >: the expression runs from after the last "P" before the first "<"
    // that leaves it at least one character; the count lies between that "<" and the last ">".
    bool prefixForm(Node& node, QStringView t, int depth)
    {
        qsizetype start = -1, lt = -1;
        for (qsizetype i = 0; i < t.size(); ++i) {
            if (t[i] == u'P' || t[i] == u'p') {
                start = i + 1;
            } else if (t[i] == u'<' && start >= 0 && i - start >= 1) {
                lt = i;
                break;
            }
        }
        if (lt < 0) return false;
        const qsizetype gt = t.lastIndexOf(u'>');
        node.kind = NodeKind::Prefix;
        // Without a closing ">" after the "<" the count is 0 and the index stays where it is.
        node.x = gt > lt ? readLenient(t.sliced(lt + 1, gt - lt - 1).toString()) : 0.0;
        auto expression = std::make_shared<const QString>(t.sliced(start, lt - start).toString().toUpper());
        cost += size_t(expression->size()) * sizeof(QChar);
        std::swap(base_, expression);
        node.a = compile(*base_, depth + 1);
        std::swap(base_, expression);
        // Once a prefix form has taken effect, a later one goes the ordinary way.
        node.b = std::make_unique<Node>();
        cost += sizeof(Node);
        term(*node.b, t, depth + 1, false);
        return true;
    }

    // The functions with arguments; each is recognised from the term itself.
    bool functionWithArguments(Node& node, QStringView t, int depth)
    {
        if (ticket_) {
            // Over a ticket these give the empty text.
            for (const char16_t* inert : {u"SUM", u"NUM", u"ENDSUM", u"RANGE", u"ISGREATER", u"ISGANDEQU", u"SORT", u"ISMOD"}) {
                if (startsWithCi(t, inert)) {
                    node.kind = NodeKind::Empty;
                    return true;
                }
            }
        }
        if (startsWithCi(t, u"SUM")) {
            const Arguments args = cutArguments(t, 3);
            node.kind = NodeKind::Sum;
            node.a = compile(args.first, depth + 1);
            node.b = compile(args.second, depth + 1);
            node.c = compile(args.third, depth + 1);
            return true;
        }
        if (startsWithCi(t, u"CFH") || startsWithCi(t, u"C3YY") || startsWithCi(t, u"NUM")) {
            const Arguments args = cutArguments(t, 2);
            node.kind = startsWithCi(t, u"CFH") ? NodeKind::Cfh : NodeKind::Num;
            node.x = readLenient(args.first.toString());
            node.y = readLenient(args.second.toString());
            return true;
        }
        for (const char16_t* inert : {u"ENDSUM", u"RANGE", u"ISEQU", u"ISGREATER", u"ISGANDEQU"}) {
            if (startsWithCi(t, inert)) {
                node.kind = NodeKind::Empty;
                return true;
            }
        }
        if (startsWithCi(t, u"ISODD") || startsWithCi(t, u"ISEVEN")) {
            const bool odd = startsWithCi(t, u"ISODD");
            node.kind = ticket_ ? (odd ? NodeKind::IsOddTicket : NodeKind::IsEvenTicket)
                                : (odd ? NodeKind::IsOdd : NodeKind::IsEven);
            node.a = compile(singleArgument(t), depth + 1);
            return true;
        }
        if (startsWithCi(t, u"SORT")) {
            node.kind = NodeKind::Sort;
            node.a = compile(sortArgument(t), depth + 1);
            return true;
        }
        static const struct {
            const char16_t* head;
            NodeKind kind;
        } kTextFunctions[] = {{u"LEFT", NodeKind::Left}, {u"RIGHT", NodeKind::Right}, {u"MOD", NodeKind::Mod}};
        for (const auto& f : kTextFunctions) {
            if (startsWithCi(t, f.head)) {
                const Arguments args = cutArguments(t, 2);
                node.kind = f.kind;
                node.a = compile(args.first, depth + 1);
                node.x = readLenient(args.second.toString());
                return true;
            }
        }
        return false;
    }

    std::shared_ptr<const QString> base_;  // the text being compiled
    bool ticket_;                          // the names of a ticket
};

// "-1" where the language gives "1".
FormulaValue ticketTruth(const FormulaValue& v)
{
    return v.toText() == u"1" ? FormulaValue::number(-1) : v;
}

void checkTree(const Node& node, FormulaCheck* check)
{
    check->error |= !node.errors.empty();
    check->unknownTerm |= node.unknown;
    // A prefix form's other way is taken only after another prefix form.
    if (node.a) checkTree(*node.a, check);
    if (node.b && node.kind != NodeKind::Prefix) checkTree(*node.b, check);
    if (node.c) checkTree(*node.c, check);
}

// Compiled formulas are kept until their trees hold this many bytes; then the cache starts afresh.
constexpr size_t kCacheBytes = size_t(8) << 20;

}  // namespace

FormulaEvaluator::FormulaEvaluator(SharedState& state, FormulaErrorSink sink)
    : draw_index_(&state.current_draw_index), draws_(state), sink_(std::move(sink))
{
}

FormulaEvaluator::FormulaEvaluator(const SharedState& state, const FormulaTicket& ticket, FormulaErrorSink sink)
    : ticket_(&ticket), draw_index_(&formula_draw_index), draws_(state), sink_(std::move(sink))
{
}

FormulaCheck FormulaEvaluator::check(const QString& text)
{
    FormulaCheck c;
    checkTree(compiled(text), &c);
    return c;
}

FormulaEvaluator::~FormulaEvaluator() = default;

QString FormulaEvaluator::EvaluateExpr(const QString& text) { return evaluateValue(text).toText(); }

FormulaValue FormulaEvaluator::evaluateValue(const QString& text)
{
    prefix_used_ = false;
    return eval(compiled(text));
}

const FormulaEvaluator::Node& FormulaEvaluator::compiled(const QString& text)
{
    const auto found = cache_.find(text);
    if (found != cache_.end()) return *found->second;
    Compiler compiler(text, ticket_ != nullptr);
    auto node = compiler.compile();
    const size_t cost = compiler.cost + size_t(text.size()) * sizeof(QChar);
    if (cache_bytes_ + cost > kCacheBytes) {
        cache_.clear();
        cache_bytes_ = 0;
    }
    cache_bytes_ += cost;
    const Node& ref = *node;
    cache_.emplace(text, std::move(node));
    return ref;
}

void FormulaEvaluator::raise(const FormulaError& error) const
{
    if (sink_) sink_(error);
}

FormulaValue FormulaEvaluator::eval(const Node& node)
{
    for (const PendingError& e : node.errors) raise(e.error());

    switch (node.kind) {
    case NodeKind::Empty:
        return {};
    case NodeKind::Literal:
        return node.literal;
    case NodeKind::Name:
        return draws_.variable(node.name, *draw_index_);
    case NodeKind::Same:
        return eval(*node.a);
    case NodeKind::Binary: {
        const QChar op = node.op;
        if (op == u'&' || op == u'%') {
            const FormulaValue left = eval(*node.a);
            const FormulaValue right = eval(*node.b);
            if (op == u'&') return FormulaValue::text(left.toText() + right.toText());
            return Mod_my(left, right.lenient());
        }
        // The right operand first: a prefix form there moves the draw for the left one too.
        const double r = eval(*node.b).lenient();
        const double l = eval(*node.a).lenient();
        switch (op.unicode()) {
        case u'^': return FormulaValue::number(std::pow(l, r));
        case u'*': return FormulaValue::number(l * r);
        case u'/': return r == 0 ? FormulaValue() : FormulaValue::number(l / r);
        case u'+': return FormulaValue::number(l + r);
        default: return FormulaValue::number(l - r);
        }
    }
    case NodeKind::Negate: {
        const auto v = eval(*node.a).strict();
        return v ? FormulaValue::number(-*v) : FormulaValue();
    }
    case NodeKind::StdFunction: {
        const auto v = eval(*node.a).strict();
        if (!v) return {};
        const double x = *v;
        switch (node.function) {
        case StdFunction::Sin: return FormulaValue::number(std::sin(x));
        case StdFunction::Cos: return FormulaValue::number(std::cos(x));
        case StdFunction::Tan: return FormulaValue::number(std::tan(x));
        case StdFunction::Sqr: return x < 0 ? FormulaValue() : FormulaValue::number(std::sqrt(x));
        case StdFunction::Abs: return FormulaValue::number(std::fabs(x));
        case StdFunction::Log: return x <= 0 ? FormulaValue() : FormulaValue::number(std::log(x));
        case StdFunction::Int: return FormulaValue::number(std::floor(x));
        }
        return {};
    }
    case NodeKind::Ln: {
        const auto v = eval(*node.a).strict();
        if (!v || *v <= 0) return {};
        return FormulaValue::number(std::log(*v) / std::log(2.718));
    }
    case NodeKind::Prefix: {
        if (prefix_used_) return eval(*node.b);
        const double target = double(*draw_index_) - node.x;
        int index = 1;
        if (target >= double(INT_MAX))
            index = INT_MAX;
        else if (target > 0)
            index = int(std::max(1LL, roundHalfEven(target)));
        *draw_index_ = index;
        prefix_used_ = true;
        return eval(*node.a);
    }
    case NodeKind::Sum:
        eval(*node.a);
        eval(*node.b);
        eval(*node.c);
        return {};
    case NodeKind::Cfh:
        return draws_.Cfh(*draw_index_, node.x, node.y);
    case NodeKind::Num:
        return draws_.Num(*draw_index_, node.x, node.y);
    case NodeKind::IsOdd:
        return IsOdd(eval(*node.a));
    case NodeKind::IsEven:
        return IsEven(eval(*node.a));
    case NodeKind::Sort:
        eval(*node.a);
        return {};
    case NodeKind::Left:
        return leftOf(eval(*node.a), node.x);
    case NodeKind::Right:
        return rightOf(eval(*node.a), node.x);
    case NodeKind::Mod:
        return Mod_my(eval(*node.a), node.x);
    case NodeKind::TicketName: {
        const auto& reds = ticket_->reds;
        const int code = int(node.x);
        if (code < 6) return FormulaValue::number(reds[size_t(code)]);
        if (code == 6) return FormulaValue::number(ticket_->blue);
        if (code == 7) return FormulaValue::number(double(reds[0]) + reds[1] + reds[2] + reds[3] + reds[4] + reds[5]);
        return FormulaValue::number(code == 8 ? *std::max_element(reds.begin(), reds.end())
                                              : *std::min_element(reds.begin(), reds.end()));
    }
    case NodeKind::IsOddTicket:
        return ticketTruth(IsOdd(eval(*node.a)));
    case NodeKind::IsEvenTicket:
        return ticketTruth(IsEven(eval(*node.a)));
    }
    return {};
}

}  // namespace xylp
