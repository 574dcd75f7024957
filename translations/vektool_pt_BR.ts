<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_BR" sourcelanguage="pt_BR">
<context>
    <name>cli</name>
    <message numerus="yes">
        <source>%n campos diferem de %1</source>
        <translation>
            <numerusform>%n campo difere de %1</numerusform>
            <numerusform>%n campos diferem de %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>um write gravaria %n campos; nada foi gravado (--dry-run)</source>
        <translation>
            <numerusform>um write gravaria %n campo; nada foi gravado (--dry-run)</numerusform>
            <numerusform>um write gravaria %n campos; nada foi gravado (--dry-run)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n arquivos postos de lado em %1: não são cópias que se possam restaurar</source>
        <translation>
            <numerusform>%n arquivo posto de lado em %1: não é uma cópia que se possa restaurar</numerusform>
            <numerusform>%n arquivos postos de lado em %1: não são cópias que se possam restaurar</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>station</name>
    <message numerus="yes">
        <source>ATENÇÃO: %n unidades terminaram sem registro: separe-as e passe-as de novo</source>
        <translation>
            <numerusform>ATENÇÃO: %n unidade terminou sem registro: separe-a e passe-a de novo</numerusform>
            <numerusform>ATENÇÃO: %n unidades terminaram sem registro: separe-as e passe-as de novo</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Rendimento final %1 · primeira passagem %2 · retrabalho %n unidades · sem notícia %3</source>
        <translation>
            <numerusform>Rendimento final %1 · primeira passagem %2 · retrabalho %n unidade · sem notícia %3</numerusform>
            <numerusform>Rendimento final %1 · primeira passagem %2 · retrabalho %n unidades · sem notícia %3</numerusform>
        </translation>
    </message>
</context>
</TS>
