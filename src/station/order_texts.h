#pragma once
#include "text/text.h"
// What a production order's file and its checks say (UTF-8, Portuguese).

namespace vek::station::texts {

// Reading an order file.
inline constexpr vek::Text kOrderWrongFormat =
    VEK_TR("order", "\"%1\" não é uma ordem de produção do VekTool; esperava \"%2\"");
inline constexpr vek::Text kOrderOutOfRange = VEK_TR("order", "%1 fora do intervalo: de 1 a %2");
inline constexpr vek::Text kOrderBadSha = VEK_TR("order", "\"%1\" não é um SHA-256 (64 dígitos hexadecimais, minúsculos)");
inline constexpr vek::Text kOrderEmptyText = VEK_TR("order", "não pode ficar vazio");
inline constexpr vek::Text kOrderBadId =
    VEK_TR("order", "\"%1\" não serve de número de ordem: até 64 caracteres visíveis, sem caracteres de controle");
inline constexpr vek::Text kOrderFileHasFolder =
    VEK_TR("order", "\"%1\": dê só o nome do arquivo, que fica na mesma pasta da ordem");
inline constexpr vek::Text kOrderUnknownPreset = VEK_TR("order", "\"%1\" não é uma configuração pronta (default ou norvale)");
inline constexpr vek::Text kOrderBadTime = VEK_TR("order", "\"%1\" não é uma data e hora ISO 8601");
inline constexpr vek::Text kOrderFileTooLarge = VEK_TR("order", "o arquivo passa de %1 KiB: não é uma ordem nem uma configuração");

// The bundle at hand against the released one.
inline constexpr vek::Text kBundleConfigMissing = VEK_TR("order", "a configuração da ordem não pode ser lida: %1 (%2)");
inline constexpr vek::Text kBundleConfigRefused = VEK_TR("order", "a configuração da ordem não carrega: %1: %2");
inline constexpr vek::Text kBundleConfigChanged =
    VEK_TR("order", "a configuração %1 não é a liberada na ordem: SHA-256 liberado %2, encontrado %3");
inline constexpr vek::Text kBundlePresetChanged =
    VEK_TR("order", "a configuração pronta %1 deste programa não é a liberada na ordem: SHA-256 liberado %2, neste programa %3");
inline constexpr vek::Text kBundleFirmwareDiffers =
    VEK_TR("order", "o firmware deste programa não é o liberado na ordem: liberado %1, neste programa %2");
inline constexpr vek::Text kBundleNextStep =
    VEK_TR("order", "Nada foi gravado. Use os arquivos liberados com a ordem, ou libere uma ordem nova (vektool-cli order new).");
// order new / order check on the command line.
inline constexpr vek::Text kOrderExists =
    VEK_TR("order", "%1 já existe: uma ordem liberada não é reescrita; dê outro nome à nova ordem");
inline constexpr vek::Text kOrderConfigNotBeside =
    VEK_TR("order", "a configuração %1 precisa estar na mesma pasta da ordem (%2): a ordem a nomeia só pelo nome");
inline constexpr vek::Text kOrderConfigNotWritable =
    VEK_TR("order", "%1 não é uma configuração que um Vek aceite: %2");
inline constexpr vek::Text kOrderNeedsOutput = VEK_TR("order", "falta --output ARQ, o arquivo da ordem");
inline constexpr vek::Text kOrderFileOrPreset = VEK_TR("order", "use --file ARQ ou --preset default|norvale (um dos dois)");
inline constexpr vek::Text kOrderNotWritten = VEK_TR("order", "não foi possível gravar %1: %2; nenhuma ordem foi liberada");
inline constexpr vek::Text kOrderNoImage = VEK_TR("order", "%1 não forma os 2.032 bytes de uma configuração");
inline constexpr vek::Text kOrderNeedsBy = VEK_TR("order", "diga quem libera a ordem: --by NOME");
inline constexpr vek::Text kOrderNotNumber = VEK_TR("order", "%1 pede um número inteiro: %2");
inline constexpr vek::Text kOrderReleased = VEK_TR("order", "Ordem %1 liberada em %2: %3 unidades, configuração %4, firmware %5.");
inline constexpr vek::Text kOrderNotRead = VEK_TR("order", "a ordem %1 não pode ser lida: %2");
// A station at work under an order: the order, its file and that file's
// SHA-256, its quantity, the operator.
inline constexpr vek::Text kOrderAtWork = VEK_TR("order", "Ordem %1 (%2, SHA-256 %3): %4 unidades; operador: %5");
inline constexpr vek::Text kBundleSame = VEK_TR("order", "Ordem %1: configuração %2 e firmware %3 são os liberados.");

}  // namespace vek::station::texts
