/*
 * Turns a command and a lower-panel mode into the ordered list of members to run, without running
 * them. ordersOf picks the sequence for the command, taking the panel's share from panelOf where
 * the commands have it in common. redrawOrder then makes sure that a list containing xxbg ends
 * with Xqyc. nextPanelMode supplies the new mode that PanelCycle expects.
 */
#include "numbers/red_kline_orders.h"

namespace xylp {

namespace {
using M = KlineMember;
using List = std::vector<KlineMember>;

// The first list is taken by value, so a shared prefix such as head is left unchanged.
List join(List a, const List& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The lower panel's members of the span and zoom commands.
List panelOf(int mode, bool withAverages)
{
    // The averages run after the KDJ and BIAS members but before the omission and signal members,
    // so the two join orders below are not interchangeable.
    const List avg = withAverages ? List{M::Three_line} : List{};
    switch (mode) {
    case kPanelKdj: return join({M::KDJ, M::KDJ_TX}, avg);
    case kPanelBias: return join({M::BIAS, M::BIAS_TX}, avg);
    case kPanelOmission: return join(avg, {M::Zqs_ps, M::ZQ_TX});
    case kPanelSignals: return join(avg, {M::Tz_tx});
    default: return avg;
    }
}
}  // namespace

namespace {
List ordersOf(KlineCommand command, int mode)
{
    const List head{M::xzqx, M::RSI, M::RSI_TX};
    switch (command) {
    case KlineCommand::Load:
        return {M::xzqx, M::Three_line, M::Zqs_ps, M::ZQ_TX, M::RSI, M::RSI_TX, M::xxbg, M::Xqyc};
    case KlineCommand::NumberStep: {
        List tail;
        // A mode that is none of the four leaves tail empty, and only head and Xqyc run.
        switch (mode) {
        case kPanelKdj: tail = {M::KDJ, M::KDJ_TX, M::Three_line, M::xxbg}; break;
        case kPanelBias: tail = {M::BIAS, M::BIAS_TX, M::Three_line, M::xxbg}; break;
        case kPanelOmission: tail = {M::Three_line, M::xxbg, M::Zqs_ps, M::ZQ_TX}; break;
        case kPanelSignals: tail = {M::Three_line, M::xxbg, M::Tz_tx}; break;
        default: break;
        }
        return join(join(head, tail), {M::Xqyc});
    }
    case KlineCommand::SpanShorter:
        return join(head, panelOf(mode, true));
    case KlineCommand::SpanLonger:
        // In the signals mode this list includes xxbg, so redrawOrder adds Xqyc after Tz_tx; the
        // list for SpanShorter has neither.
        return join(head, mode == kPanelSignals ? List{M::Three_line, M::xxbg, M::Tz_tx} : panelOf(mode, true));
    case KlineCommand::ZoomIn: {
        // Three_line is already in the fixed part below, so panelOf is asked to leave it out;
        // otherwise it would run twice.
        const List tail = mode == kPanelSignals ? List{} : panelOf(mode, false);
        return join({M::RSI, M::RSI_TX, M::xzqx, M::Three_line}, tail);
    }
    case KlineCommand::ZoomOut: {
        const List tail = mode == kPanelSignals ? List{} : panelOf(mode, false);
        return join({M::xzqx, M::RSI, M::RSI_TX, M::Three_line}, tail);
    }
    case KlineCommand::PanelCycle:
        return mode == kPanelSignals ? List{} : panelOf(mode, false);
    case KlineCommand::Escape:
        // In other modes the list is empty, so redrawOrder has to cope with having no members.
        return mode == kPanelKdj ? List{M::xzqx, M::KDJ, M::KDJ_TX, M::RSI, M::RSI_TX} : List{};
    case KlineCommand::KeyK: return {M::xzqx, M::KDJ, M::KDJ_TX};
    case KlineCommand::KeyR: return head;
    case KlineCommand::Search:
        return {M::xzqx, M::KDJ, M::KDJ_TX, M::RSI, M::RSI_TX, M::Three_line, M::xxbg};
    case KlineCommand::MenuTrend: return {M::KDJ, M::KDJ_TX};
    case KlineCommand::MenuBias: return {M::BIAS, M::BIAS_TX};
    // The omissions are those of the number shown, whatever number the panel last drew.
    case KlineCommand::MenuOmission: return {M::Zqs_ps, M::ZQ_TX};
    case KlineCommand::MenuSignals: return {M::Tz_tx};
    case KlineCommand::Resize:
        return {M::xzqx, M::Three_line, M::Zqs_ps, M::ZQ_TX, M::RSI, M::RSI_TX, M::xxbg};
    case KlineCommand::Picks: return {M::xzqx, M::RSI, M::KDJ, M::Three_line, M::xxbg};
    }
    return {};
}

}  // namespace

std::vector<KlineMember> redrawOrder(KlineCommand command, int mode)
{
    // The star rating follows every report, so the two always describe the same series.
    List members = ordersOf(command, mode);
    bool report = false;
    for (KlineMember m : members) report = report || m == M::xxbg;
    // Testing report first keeps back() from being called on an empty list. Load already ends with
    // Xqyc and stays as it is, while Resize, Search and Picks get it appended.
    if (report && members.back() != M::Xqyc) members.push_back(M::Xqyc);
    return members;
}

int nextPanelMode(int mode)
{
    switch (mode) {
    case kPanelOmission: return kPanelKdj;
    case kPanelKdj: return kPanelBias;
    case kPanelBias: return kPanelOmission;
    // The 0 is no panel mode; passed on with PanelCycle it yields an empty list.
    default: return 0;
    }
}

}  // namespace xylp
