#pragma once
#include "text/text.h"
// What the line's page says. The page is made in the browser's language: the
// server gives it these words in Portuguese or English, from the same
// translation file as the programs.

namespace vek::serve::texts {

struct PageWord {
    const char* key;
    vek::Text text;
};

inline constexpr PageWord kPageWords[] = {
    {"title", VEK_TR("page", "Produção da linha")},
    {"today", VEK_TR("page", "Hoje, %1")},
    {"yield", VEK_TR("page", "Rendimento")},
    {"yield_of", VEK_TR("page", "%1 aprovadas de %2 unidades que terminaram (aprovadas + reprovadas)")},
    {"no_yield", VEK_TR("page", "Nenhuma unidade terminou hoje.")},
    {"passed", VEK_TR("page", "Aprovadas")},
    {"first_pass", VEK_TR("page", "na primeira passagem")},
    {"after_rework", VEK_TR("page", "após retrabalho")},
    {"failed", VEK_TR("page", "Reprovadas")},
    {"interrupted", VEK_TR("page", "Interrompidas")},
    {"without_news", VEK_TR("page", "Sem notícia")},
    {"running", VEK_TR("page", "Em andamento")},
    {"runs", VEK_TR("page", "%1 execuções, %2 unidades")},
    {"stations", VEK_TR("page", "Estações")},
    {"last_run", VEK_TR("page", "última execução às %1")},
    {"silent_since", VEK_TR("page", "sem notícia desde %1")},
    {"no_stations", VEK_TR("page", "Nenhuma estação registrou execuções nos últimos 30 dias.")},
    {"hours", VEK_TR("page", "Unidades por hora")},
    {"reasons", VEK_TR("page", "Principais causas de falha")},
    {"no_reasons", VEK_TR("page", "Nenhuma falha hoje.")},
    {"next_step", VEK_TR("page", "O que fazer: %1")},
    {"units_n", VEK_TR("page", "%1 unidades")},
    {"units_1", VEK_TR("page", "%1 unidade")},
    {"stale", VEK_TR("page", "Dados de %1; o banco não responde desde %2.")},
    {"no_data", VEK_TR("page", "Ainda sem dados: o banco não respondeu.")},
    {"updated", VEK_TR("page", "Atualizado às %1")},
    {"unreachable", VEK_TR("page", "O servidor desta página não responde.")},
};

// Said on the command line when the page is served.
inline constexpr vek::Text kServing = VEK_TR("page", "servindo a página da linha em http://%1/ (Ctrl+C encerra)");
inline constexpr vek::Text kServingNetwork =
    VEK_TR("page", "servindo para toda a rede em http://%1/: qualquer máquina que alcance esta porta lê os números da linha (Ctrl+C encerra)");
inline constexpr vek::Text kCannotListen = VEK_TR("page", "não foi possível escutar em %1: %2");
inline constexpr vek::Text kBadListen = VEK_TR("page", "--listen pede ENDEREÇO:PORTA (127.0.0.1:8080): %1");
inline constexpr vek::Text kBadRefresh = VEK_TR("page", "--refresh pede segundos, de 1 a 3600: %1");
inline constexpr vek::Text kServeStopped = VEK_TR("page", "página da linha encerrada");

}  // namespace vek::serve::texts
