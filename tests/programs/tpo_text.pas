unit TpO_Text;
{ Text elements: paragraphs and headings, one level below the root. }

interface

uses TpO_Base;

type
  PPara = ^TPara;
  TPara = object(TElement)
    Text: string;
    constructor Init(const t: string);
    function Render: string; virtual;
    function Kind: string; virtual;
  end;

  PHeading = ^THeading;
  THeading = object(TPara)
    Level: Byte;
    constructor Init(const t: string; lvl: Byte);
    function Render: string; virtual;
    function Kind: string; virtual;
  end;

function WordCount(const s: string): Integer;

implementation

function WordCount(const s: string): Integer;
var
  i, n: Integer;
  inWord: Boolean;
begin
  n := 0;
  inWord := False;
  for i := 1 to Length(s) do
    if s[i] = ' ' then inWord := False
    else if not inWord then
    begin
      inWord := True;
      Inc(n);
    end;
  WordCount := n;
end;

constructor TPara.Init(const t: string);
begin
  inherited Init;
  Text := t;
end;

function TPara.Render: string;
begin
  Render := Text;
end;

function TPara.Kind: string;
begin
  Kind := 'para';
end;

constructor THeading.Init(const t: string; lvl: Byte);
begin
  inherited Init(t);
  Level := lvl;
end;

function THeading.Render: string;
var
  s: string;
  i: Integer;
begin
  s := '';
  for i := 1 to Level do s := s + '#';
  Render := s + ' ' + inherited Render;
end;

function THeading.Kind: string;
begin
  Kind := 'h' + Chr(Ord('0') + Level);
end;

begin
  InitTrail := InitTrail + 'text ';
end.
